# Arena game loop, run every tick from minecraft:tick
# Count players still alive in the arena
scoreboard players set #alive arena.state 0
execute as @a[tag=arena.player,gamemode=adventure] run scoreboard players add #alive arena.state 1

# Give the leader a glowing effect and a message
execute as @a[tag=arena.player,scores={arena.kills=5..},limit=1,sort=nearest] at @s run function arena:leader/mark
effect give @a[tag=arena.leader] minecraft:glowing 2 0 true

# Shrink the border once per minute
execute if score #timer arena.state matches 1200.. run worldborder add -8 30
execute store result storage arena:state round int 1 run scoreboard players get #round arena.state

# Spawn a loot chest above the centre
execute positioned 0 64 0 if block ~ ~-1 ~ #minecraft:logs run setblock ~ ~1 ~ minecraft:chest[facing=north]{LootTable:"arena:chests/center",CustomName:'{"text":"Supplies"}'} replace
summon minecraft:armor_stand ^ ^1.5 ^2 {Invisible:1b,Marker:1b,Tags:["arena.marker"],Rotation:[90.0f,0.0f]}
give @p minecraft:diamond_sword{Enchantments:[{id:"minecraft:sharpness",lvl:5s}],Unbreakable:1b} 1

tellraw @a[tag=arena.player] [{"text":"Round ","color":"gold"},{"score":{"name":"#round","objective":"arena.state"},"bold":true}]
title @a actionbar {"text":"Border closing!","color":"red","italic":false}
data modify entity @e[type=minecraft:item,distance=..5,limit=1] Item.Count set value 3b
tp @s 8d2f9a1e-1b2c-4d5e-8f90-123456789abc

# Macro: called with {player:"Steve", points:10}
$scoreboard players add $(player) arena.points $(points)
$say Well done $(player)!
schedule function arena:tick 1t replace
