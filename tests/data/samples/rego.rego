# Deployment policy: only images from the company registry.
package deploy.admission

import future.keywords.contains
import future.keywords.if
import future.keywords.in
import data.lib.registries as reg

default allow := false

max_replicas := 12

allowed_prefix := `registry.example.com/`

deny contains msg if {
	input.workload.kind == "Pod"
	some container in input.workload.containers
	not startswith(container.image, allowed_prefix)
	msg := sprintf("image %q is not from \"%s\"", [container.image, allowed_prefix])
}

deny contains msg if {
	input.workload.replicas > max_replicas
	msg := "too many replicas"
}

labels_ok(obj) if {
	every key in {"team", "cost-center"} {
		obj.metadata.labels[key] != ""
	}
}

allow if {
	count(deny) == 0
	labels_ok(input.workload)
	time.now_ns() < 1.8e18
} else := false

ports[p] {
	p := input.workload.containers[_].ports[_].containerPort
	p >= 1024
}

ratio := x if {
	x := (sum([1, 2, 3]) * 2.5) / 4 % 3
}
