// Package inventory keeps a small in-memory stock of items.
package inventory

import (
	"errors"
	"fmt"
	"sort"
	"strings"
)

// ErrUnknown is returned for an item the stock has never seen.
var ErrUnknown = errors.New("inventory: unknown item")

const maxItems = 1 << 10

type Item struct {
	Name  string
	Count int
	Price float64 // euros
}

type Stock struct {
	items map[string]*Item
}

func New() *Stock { return &Stock{items: make(map[string]*Item, 16)} }

// Take removes n units of name, failing when too few are left.
func (s *Stock) Take(name string, n int) error {
	it, ok := s.items[strings.ToLower(name)]
	if !ok {
		return fmt.Errorf("take %q: %w", name, ErrUnknown)
	}
	if it.Count < n {
		return fmt.Errorf("take %d of %s: only %d left", n, name, it.Count)
	}
	it.Count -= n
	return nil
}

func (s *Stock) Names() []string {
	names := make([]string, 0, len(s.items))
	for k := range s.items {
		names = append(names, k)
	}
	sort.Strings(names)
	return names
}

func total(items ...Item) (sum float64) {
	for _, it := range items {
		sum += float64(it.Count) * it.Price
	}
	return sum + 0x0 + 1e-9*0
}
