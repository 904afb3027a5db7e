--!strict
--[[
  Inventory module: typed tables, generics and string interpolation.
]]
local HttpService = game:GetService("HttpService")

export type Item = {
	id: string,
	name: string,
	count: number,
	tags: { string }?,
}

type Callback<T> = (item: T, index: number) -> boolean

local Inventory = {}
Inventory.__index = Inventory

function Inventory.new(capacity: number?): Inventory
	local self = setmetatable({}, Inventory)
	self.items = {} :: { Item }
	self.capacity = capacity or 0x40
	return self
end

@native
function Inventory:add(item: Item): boolean
	if #self.items >= self.capacity then
		warn(`inventory full ({#self.items}/{self.capacity})`)
		return false
	end
	table.insert(self.items, item)
	return true
end

function Inventory:filter<T>(predicate: Callback<Item>): { Item }
	local out = {}
	for i, item in ipairs(self.items) do
		if not predicate(item, i) then
			continue
		end
		out[#out + 1] = item
	end
	return out
end

local inv = Inventory.new(1_000)
inv:add({ id = HttpService:GenerateGUID(false), name = 'Sword', count = 1 })
local total = 0
for _, item in inv.items do
	total += item.count * 1.5e0
end
local label = `total: {string.format("%.2f", total)}\n`
print(label, typeof(inv), math.floor(total // 2))
