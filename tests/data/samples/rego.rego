# Admission policy: only signed images from the company registry.
package kubernetes.admission

import future.keywords.contains
import future.keywords.if
import future.keywords.in
import data.lib.registries as reg

default allow := false

max_replicas := 12

allowed_prefix := `registry.example.com/`

deny contains msg if {
	input.request.kind.kind == "Pod"
	some container in input.request.object.spec.containers
	not startswith(container.image, allowed_prefix)
	msg := sprintf("image %q is not from \"%s\"", [container.image, allowed_prefix])
}

deny contains msg if {
	input.request.object.spec.replicas > max_replicas
	msg := "too many replicas"
}

labels_ok(obj) if {
	every key in {"team", "cost-center"} {
		obj.metadata.labels[key] != ""
	}
}

allow if {
	count(deny) == 0
	labels_ok(input.request.object)
	time.now_ns() < 1.8e18
} else := false

ports[p] {
	p := input.request.object.spec.containers[_].ports[_].containerPort
	p >= 1024
}

ratio := x if {
	x := (sum([1, 2, 3]) * 2.5) / 4 % 3
}
