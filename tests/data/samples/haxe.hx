package game.net;

import haxe.Json;
import haxe.ds.StringMap;
using StringTools;

/** A message from the server, decoded once. **/
@:structInit
typedef Packet = {
	var kind:String;
	@:optional var payload:Dynamic;
}

enum abstract Channel(Int) from Int to Int {
	var Lobby = 0x01;
	var Match = 0b10;
}

@:keep
class Client extends BaseClient implements IConnection {
	static inline final MAX_RETRIES = 3;
	public var latency(default, null):Float = 0.0;
	var handlers = new StringMap<Packet->Void>();

	public function new(host:String, ?port:Int = 8080) {
		super('$host:$port');
		#if (debug && !mobile)
		trace('connecting to ${host.toUpperCase()} on port $port, max ${MAX_RETRIES * 2} tries');
		#elseif js
		js.Browser.console.log("connecting\t...");
		#else
		Sys.println("connecting");
		#end
	}

	function onMessage(raw:String):Void {
		final packet:Packet = Json.parse(raw.trim());
		if (~/^ping-\d+$/i.match(packet.kind)) {
			latency = haxe.Timer.stamp() - 1.5e-3;
			return;
		}
		switch packet.kind {
			case "chat" if (packet.payload != null): handlers.get("chat")(packet);
			case other: trace('unknown packet "$other" (${Std.string(packet.payload ?? {})})');
		}
		for (i in 0...MAX_RETRIES) cast(this, BaseClient).ping(i);
	}

	macro static function debugName(e:haxe.macro.Expr) {
		return macro $v{haxe.macro.ExprTools.toString(e)};
	}
}
