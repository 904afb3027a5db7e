#!/usr/bin/env node
'use strict';
// Compute things.
import { readFile } from "fs";
const re = /ab+c\/[a-z]/gi, half = total / 2;
let x = 0x1F + 1.5e3 + 10n + 0b101;
function greet(name = 'world') {
  return `Hello ${name.toUpperCase()}, you are ${age + 1}!`;
}
class Point extends Base {
  #secret = 42;
  constructor(x, y) { super(); this.x = x ?? 0; }
}
if (a <= b && !c) { console.log(typeof x === "number", [1, 2, 3].map(n => n * 2)); }
/* done
   here */
var y = a ? b : c; // trailing
