tool
extends KinematicBody2D
class_name Enemy
# Patrolling enemy for Godot 3.x

signal health_depleted
signal spotted(target)

enum Mode { PATROL, CHASE = 2, FLEE }

const GRAVITY = 980.0
const FLAGS = 0x1F

export(int, 1, 500) var max_health = 120
export var speed := 75.5 setget set_speed, get_speed
onready var ray: RayCast2D = $Eyes/RayCast2D
onready var anim = get_node(@"AnimationPlayer")

var mode = Mode.PATROL
var velocity := Vector2.ZERO
var waypoints: PoolVector2Array

func _ready() -> void:
	randomize()
	speed = rand_range(60, 90)
	print("Enemy %s ready at %v" % [name, position])

func _physics_process(delta: float) -> void:
	velocity.y += GRAVITY * delta
	if ray.is_colliding() and mode != Mode.CHASE:
		mode = Mode.CHASE
		emit_signal("spotted", ray.get_collider())
	velocity = move_and_slide(velocity, Vector2.UP)

func set_speed(value):
	speed = clamp(value, 0.0, 200.0)

func get_speed():
	return speed

remotesync func hurt(amount: int) -> void:
	max_health -= amount
	anim.play("hurt")
	yield(anim, "animation_finished")
	if max_health <= 0:
		emit_signal("health_depleted")
		queue_free()

func _on_timer_timeout():
	match mode:
		Mode.PATROL, Mode.FLEE:
			var angle = deg2rad(stepify(rad2deg(rotation), 15))
			rotation = lerp_angle(rotation, angle, 0.5)
		_:
			pass
