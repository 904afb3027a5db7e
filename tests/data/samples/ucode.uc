#!/usr/bin/ucode -S
// Summarise wireless clients per interface from ubus.
'use strict';

import { connect } from 'ubus';
import * as fs from 'fs';

const ubus = connect();
let threshold = +(getenv('RSSI_MIN') ?? -75);
let report = { generated: time(), interfaces: {} };

function signal_quality(rssi) {
	if (rssi >= -50)
		return 'excellent';
	else if (rssi >= threshold)
		return 'usable';
	return 'weak';
}

for (let iface in ubus.list('hostapd.*')) {
	let clients = ubus.call(iface, 'get_clients')?.clients ?? {};
	let name = replace(iface, /^hostapd\./, '');

	report.interfaces[name] = map(keys(clients), (mac) => ({
		mac: uc(mac),
		rssi: clients[mac].signal,
		quality: signal_quality(clients[mac].signal),
	}));
}

let weak = filter(values(report.interfaces), (list) => length(list) > 0x10);
if (length(weak))
	warn(sprintf("%d busy interfaces\n", length(weak)));

let out = fs.open('/tmp/wifi-report.json', 'w');
out.write(`${sprintf('%J', report)}\n`);
out.close();

for (let name, list in report.interfaces):
%}
<h2>{{ name }} ({{ length(list) }} clients)</h2>
{# one row per station #}
{% endfor %}
