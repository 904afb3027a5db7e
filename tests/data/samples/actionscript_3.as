package com.example.game
{
    import flash.display.Sprite;
    import flash.events.*;
    import flash.utils.Dictionary;

    /**
     * Keeps score for a single player and fires an event on each new record.
     * @author Mira
     */
    [Event(name="highScore", type="flash.events.Event")]
    public class ScoreBoard extends Sprite implements IScoreBoard
    {
        public static const MAX_LEVEL:int = 12;
        private var _scores:Vector.<uint> = new Vector.<uint>();
        private var _names:Dictionary = new Dictionary(true);
        protected var ratio:Number = 0.75e-1;

        [Bindable]
        public var title:String = "Scores\t(\u00e9dition 2)";

        public function ScoreBoard(owner:Object = null)
        {
            super();
            addEventListener(Event.ADDED_TO_STAGE, onAdded, false, 0, true);
        }

        public function get best():uint
        {
            var top:uint = 0;
            for each (var s:uint in _scores) {
                if (s > top) top = s;
            }
            return top;
        }

        public function record(points:uint, ...rest):Boolean
        {
            var pattern:RegExp = /^[a-z]+\d*$/gi;  // player tags
            var isRecord:Boolean = points > best && !isNaN(points);
            _scores.push(points & 0xFFFF);
            if (isRecord) {
                dispatchEvent(new Event("highScore"));
                trace('New record: ' + points + " of level " + MAX_LEVEL);
            }
            return isRecord;
        }

        private function onAdded(e:Event):void
        {
            removeEventListener(Event.ADDED_TO_STAGE, onAdded);
            /* Draw the frame once the stage is known */
            graphics.lineStyle(1, 0x336699);
            graphics.drawRect(0, 0, stage.stageWidth * ratio, 40);
        }
    }
}
