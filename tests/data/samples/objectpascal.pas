unit Inventory;

{$mode objfpc}{$H+}

interface

uses
  Classes, SysUtils;

type
  { A stock item with a name and a quantity }
  TItem = class(TObject)
  private
    FName: string;
    FQuantity: Integer;
  public
    constructor Create(const AName: string; AQuantity: Integer);
    function Describe: string; virtual;
    property Quantity: Integer read FQuantity write FQuantity;
  end;

  TPoint3 = packed record
    X, Y, Z: Double;
  end;

const
  MaxItems = 256;
  Mask = $FF00;
  Greeting = 'Stock for ''Main'' store'#13#10;

implementation

constructor TItem.Create(const AName: string; AQuantity: Integer);
begin
  inherited Create;
  FName := AName;
  FQuantity := AQuantity;
end;

function TItem.Describe: string;
var
  I: Integer;
  Ratio: Double;
begin
  Result := '';
  (* build a bar, one star per ten units *)
  for I := 1 to FQuantity div 10 do
    Result := Result + '*';
  Ratio := FQuantity / MaxItems * 1.5e2;
  if (FQuantity > 0) and not Assigned(nil) then
    Result := Format('%s: %d (%.1f%%) %s', [FName, FQuantity, Ratio, Result])
  else
    raise Exception.Create('empty item: ' + FName);
end;

end.
