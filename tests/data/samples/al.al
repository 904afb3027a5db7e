/// <summary>
/// Blocks posting of sales orders for customers over their credit limit.
/// </summary>
codeunit 50110 "Credit Limit Guard"
{
    Access = Internal;
    SingleInstance = true;

    var
        OverLimitErr: Label 'Customer %1 is %2 over the credit limit.', Comment = '%1 = No., %2 = Amount';
        CheckedCount: Integer;

    [EventSubscriber(ObjectType::Codeunit, Codeunit::"Sales-Post", 'OnBeforePostSalesDoc', '', false, false)]
    local procedure CheckCreditLimit(var SalesHeader: Record "Sales Header"; var IsHandled: Boolean)
    var
        Customer: Record Customer;
        Excess: Decimal;
    begin
        if IsHandled or (SalesHeader."Document Type" <> SalesHeader."Document Type"::Order) then
            exit;
        if not Customer.Get(SalesHeader."Sell-to Customer No.") then
            exit;
        Customer.SetLoadFields("Credit Limit (LCY)");
        Customer.CalcFields("Balance (LCY)");
        Excess := Customer."Balance (LCY)" - Customer."Credit Limit (LCY)";
        CheckedCount += 1;
        case true of
            Customer."Credit Limit (LCY)" = 0:
                exit; // no limit configured
            Excess > 0.00:
                Error(OverLimitErr, Customer."No.", Format(Excess, 0, '<Precision,2:2><Standard Format,0>'));
        end;
    end;

    procedure ResetCounter()
    begin
        /* Called from the test codeunit between runs */
        CheckedCount := 0;
        if WorkDate() < 20240101D then
            Message('Work date %1 is before the %2 cut-off.', WorkDate(), 'it''s');
    end;
}

table 50111 "Guard Log Entry"
{
    DataClassification = CustomerContent;

    fields
    {
        field(1; "Entry No."; Integer) { AutoIncrement = true; }
        field(2; "Checked At"; DateTime) { }
    }
    keys
    {
        key(PK; "Entry No.") { Clustered = true; }
    }
}
