#!/usr/bin/env lua
--[[
  Inventory helper: a tiny class with a metatable,
  string formatting and a coroutine-based iterator.
]]
local Inventory = {}
Inventory.__index = Inventory

local MAX <const> = 0x10
local RATIO = 2.5e-1

--- Creates an empty inventory.
function Inventory.new(name)
  local self = setmetatable({ name = name or "default", items = {}, count = 0 }, Inventory)
  return self
end

function Inventory:add(item, qty)
  qty = tonumber(qty) or 1
  if self.count >= MAX then
    error(string.format("inventory '%s' is full (%d items)", self.name, self.count))
  end
  self.items[item] = (self.items[item] or 0) + qty
  self.count = self.count + 1
  return self
end

function Inventory:each()
  return coroutine.wrap(function()
    for k, v in pairs(self.items) do
      coroutine.yield(k, v)
    end
  end)
end

local inv = Inventory.new('shop'):add("apple", 3):add("pear")
for item, qty in inv:each() do
  print(("%-8s x%d"):format(item, qty), qty // 2, qty ~= 1 and "many" or "one")
end

local ok, err = pcall(function() for i = 1, 20 do inv:add("nut" .. i) end end)
if not ok then io.stderr:write(err, "\n") end

local banner = [==[
Totals: ]] are fine here
]==]
local i = 0
::again::
i = i + 1
if i < 3 and #banner > 0 then goto again end
print(banner, RATIO * 4, 1e3, 0xA.8p1, #inv.items, "tab\there\u{41}")
