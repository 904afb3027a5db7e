package main

import (
	"fmt"
	"strings"
)

// greet returns a friendly greeting for name.
func greet(name string) string {
	return fmt.Sprintf("Hola, %s!", strings.TrimSpace(name))
}

func main() {
	for i, n := range []string{"Ada", "Linus", "Grace"} {
		fmt.Println(i+1, greet(n))
	}
}
