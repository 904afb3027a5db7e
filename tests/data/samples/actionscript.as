/*
 * Ball.as - a bouncing ball attached from the library (ActionScript 2.0)
 */
import mx.utils.Delegate;

class com.example.Ball extends MovieClip
{
    private var vx:Number = 4.5;
    private var vy:Number = -2;
    private static var count:Number = 0;
    public var label:String = "ball";

    function Ball()
    {
        count++;
        _alpha = 80;
        this.onEnterFrame = Delegate.create(this, step);
        this.onRelease = function():Void {
            trace("clicked " + this._name + ' at ' + getTimer() + "ms\n");
        };
    }

    private function step():Void
    {
        _x += vx;
        _y += vy;
        if (_x < 0 || _x > Stage.width - _width) {
            vx = -vx;           // bounce horizontally
        }
        if (_y > 300 && vy > 0) {
            vy *= -0.8;
        }
        var matcher:Object = /ball\d+/;
        _rotation = (_rotation + 5) % 360;
    }

    public static function spawn(target:MovieClip, depth:Number):Ball
    {
        var name:String = "ball" + depth;
        var clip:MovieClip = target.attachMovie("BallSymbol", name, depth,
            {_x: random(400), _y: 0x20});
        return Ball(clip);
    }
}
