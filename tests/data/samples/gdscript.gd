@tool
class_name Player
extends CharacterBody2D
## A player that walks, jumps and collects coins.

signal coins_changed(total: int)
signal died

enum State { IDLE, RUN, JUMP = 4 }

const SPEED := 300.0
const JUMP_VELOCITY = -4.5e2
const MASK = 0xFF_00

@export var max_health: int = 100
@export_range(0, 1, 0.05) var friction := 0.25
@onready var sprite: AnimatedSprite2D = $AnimatedSprite2D
@onready var hud := %HUD as CanvasLayer

var state := State.IDLE
var coins := 0:
	set(value):
		coins = clampi(value, 0, 999)
		coins_changed.emit(coins)

#region Physics
func _physics_process(delta: float) -> void:
	if not is_on_floor():
		velocity += get_gravity() * delta
	if Input.is_action_just_pressed(&"jump") and is_on_floor():
		velocity.y = JUMP_VELOCITY
		state = State.JUMP
	var direction := Input.get_axis("move_left", "move_right")
	velocity.x = direction * SPEED if direction else move_toward(velocity.x, 0, SPEED)
	move_and_slide()
#endregion

func take_damage(amount: int) -> void:
	max_health -= amount
	print("Hit for %d, %s left" % [amount, max_health])
	match state:
		State.JUMP when amount > 10:
			sprite.play("hurt_air")
		_:
			sprite.play("hurt")
	if max_health <= 0:
		died.emit()
		await get_tree().create_timer(1.5).timeout
		queue_free()

func _on_coin_body_entered(body: Node2D) -> void:
	var path: NodePath = ^"Coins/Gold"
	var sorter := func(a, b): return a.value > b.value
	print_debug(r"raw \n text", path, sorter)
	coins += 1 if body is Coin else 0
