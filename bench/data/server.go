// Package shelf is a small inventory service: it keeps items in memory, serves
// them as JSON over HTTP and expires stale reservations in the background.
//
// It exists to give the tokenizer benchmarks a realistic Go input.
package shelf

import (
	"context"
	"encoding/json"
	"errors"
	"fmt"
	"log"
	"net/http"
	"sort"
	"strconv"
	"strings"
	"sync"
	"time"
)

// Limits of the service. The octal, hex and binary values are deliberate.
const (
	maxItems        = 10_000
	maxNameLen      = 0x40
	defaultPageSize = 25
	filePerm        = 0o644
	legacyPerm      = 0755
	flagMask        = 0b1011_0001
	reserveTTL      = 90 * time.Second
	ratio           = 1.5e-3
	halfOpen        = .5
	phase           = 2i
)

var (
	// ErrNotFound is returned when no item has the requested ID.
	ErrNotFound = errors.New("shelf: item not found")
	// ErrConflict is returned when a reservation would oversell an item.
	ErrConflict = errors.New("shelf: not enough stock")

	separator = '/'
	tab       = '\t'
	quote     = '\''
	unicodeA  = '\u00e9'
)

const indexPage = `<!doctype html>
<title>shelf</title>
<p>Use <code>GET /items</code> or <code>POST /items/{id}/reserve</code>.</p>
`

// Item is one stocked article.
type Item struct {
	ID       int64             `json:"id"`
	Name     string            `json:"name"`
	Price    float64           `json:"price,omitempty"`
	Stock    int               `json:"stock"`
	Tags     []string          `json:"tags,omitempty"`
	Attrs    map[string]string `json:"attrs,omitempty"`
	Modified time.Time         `json:"modified"`
}

// Reservation holds some stock of an item until it expires.
type Reservation struct {
	ItemID  int64
	Count   int
	Expires time.Time
}

// Store is what the handlers need from the storage layer.
type Store interface {
	Get(ctx context.Context, id int64) (Item, error)
	List(ctx context.Context, filter Filter) ([]Item, error)
	Put(ctx context.Context, it Item) error
	Reserve(ctx context.Context, id int64, n int) (*Reservation, error)
}

// Filter narrows a listing.
type Filter struct {
	Tag      string
	MinPrice float64
	Offset   int
	Limit    int
}

type memStore struct {
	mu       sync.RWMutex
	items    map[int64]Item
	reserved []*Reservation
	nextID   int64
}

// NewMemStore returns an empty in-memory Store.
func NewMemStore() *memStore {
	return &memStore{items: make(map[int64]Item, 64)}
}

func (s *memStore) Get(_ context.Context, id int64) (Item, error) {
	s.mu.RLock()
	defer s.mu.RUnlock()
	it, ok := s.items[id]
	if !ok {
		return Item{}, fmt.Errorf("get %d: %w", id, ErrNotFound)
	}
	return it, nil
}

func (s *memStore) List(ctx context.Context, f Filter) ([]Item, error) {
	s.mu.RLock()
	out := make([]Item, 0, len(s.items))
	for _, it := range s.items {
		if f.Tag != "" && !hasTag(it, f.Tag) {
			continue
		}
		if it.Price < f.MinPrice {
			continue
		}
		out = append(out, it)
	}
	s.mu.RUnlock()

	if err := ctx.Err(); err != nil {
		return nil, err
	}
	sort.Slice(out, func(i, j int) bool { return out[i].ID < out[j].ID })
	if f.Offset >= len(out) {
		return []Item{}, nil
	}
	end := f.Offset + f.Limit
	if f.Limit <= 0 || end > len(out) {
		end = len(out)
	}
	return out[f.Offset:end], nil
}

func (s *memStore) Put(_ context.Context, it Item) error {
	if len(it.Name) == 0 || len(it.Name) > maxNameLen {
		return fmt.Errorf("put: name must have 1 to %d bytes, got %q", maxNameLen, it.Name)
	}
	s.mu.Lock()
	defer s.mu.Unlock()
	if it.ID == 0 {
		s.nextID++
		it.ID = s.nextID
	}
	if _, exists := s.items[it.ID]; !exists && len(s.items) >= maxItems {
		return errors.New("put: store is full")
	}
	it.Modified = time.Now().UTC()
	s.items[it.ID] = it
	return nil
}

func (s *memStore) Reserve(_ context.Context, id int64, n int) (*Reservation, error) {
	s.mu.Lock()
	defer s.mu.Unlock()
	it, ok := s.items[id]
	switch {
	case !ok:
		return nil, ErrNotFound
	case n <= 0:
		return nil, fmt.Errorf("reserve: count %d is not positive", n)
	case it.Stock-s.heldLocked(id) < n:
		return nil, ErrConflict
	}
	r := &Reservation{ItemID: id, Count: n, Expires: time.Now().Add(reserveTTL)}
	s.reserved = append(s.reserved, r)
	return r, nil
}

// heldLocked counts the stock of id held by live reservations; s.mu must be held.
func (s *memStore) heldLocked(id int64) (held int) {
	for _, r := range s.reserved {
		if r.ItemID == id {
			held += r.Count
		}
	}
	return
}

// expire drops reservations whose time has passed and reports how many went.
func (s *memStore) expire(now time.Time) int {
	s.mu.Lock()
	defer s.mu.Unlock()
	kept := s.reserved[:0]
	for _, r := range s.reserved {
		if now.Before(r.Expires) {
			kept = append(kept, r)
		}
	}
	dropped := len(s.reserved) - len(kept)
	for i := len(kept); i < len(s.reserved); i++ {
		s.reserved[i] = nil // let the collector have them
	}
	s.reserved = kept
	return dropped
}

func hasTag(it Item, tag string) bool {
	for _, t := range it.Tags {
		if strings.EqualFold(t, tag) {
			return true
		}
	}
	return false
}

/*
Server wires the store to HTTP. Handlers never block on the janitor: it
talks to them only through the events channel.
*/
type Server struct {
	store  Store
	events chan event
	logger *log.Logger
	quit   chan struct{}
	wg     sync.WaitGroup
}

type event struct {
	kind string
	id   int64
	at   time.Time
}

// NewServer starts the background janitor; call Close to stop it.
func NewServer(store Store, logger *log.Logger) *Server {
	srv := &Server{
		store:  store,
		events: make(chan event, 128),
		logger: logger,
		quit:   make(chan struct{}),
	}
	srv.wg.Add(1)
	go srv.janitor(time.Second * 5)
	return srv
}

func (srv *Server) janitor(every time.Duration) {
	defer srv.wg.Done()
	ticker := time.NewTicker(every)
	defer ticker.Stop()
	counts := map[string]int{}
	for {
		select {
		case <-srv.quit:
			srv.logger.Printf("janitor: stopping after %v", counts)
			return
		case ev := <-srv.events:
			counts[ev.kind]++
		case now := <-ticker.C:
			if ms, ok := srv.store.(*memStore); ok {
				if n := ms.expire(now); n > 0 {
					srv.logger.Printf("janitor: expired %d reservation(s)", n)
				}
			}
		}
	}
}

// Close stops the janitor and waits for it.
func (srv *Server) Close() error {
	close(srv.quit)
	srv.wg.Wait()
	return nil
}

func (srv *Server) notify(kind string, id int64) {
	select {
	case srv.events <- event{kind: kind, id: id, at: time.Now()}:
	default: // the janitor is busy; dropping a count is fine
	}
}

// ServeHTTP routes /, /items and /items/{id}[/reserve].
func (srv *Server) ServeHTTP(w http.ResponseWriter, r *http.Request) {
	path := strings.Trim(r.URL.Path, string(separator))
	parts := strings.Split(path, "/")
	switch {
	case path == "":
		w.Header().Set("Content-Type", "text/html; charset=utf-8")
		fmt.Fprint(w, indexPage)
	case parts[0] != "items":
		http.NotFound(w, r)
	case len(parts) == 1 && r.Method == http.MethodGet:
		srv.handleList(w, r)
	case len(parts) == 1 && r.Method == http.MethodPost:
		srv.handlePut(w, r)
	case len(parts) == 2:
		srv.withID(parts[1], w, srv.handleGet(r.Context()))
	case len(parts) == 3 && parts[2] == "reserve":
		srv.withID(parts[1], w, func(w http.ResponseWriter, id int64) {
			n, err := strconv.Atoi(r.URL.Query().Get("n"))
			if err != nil {
				n = 1
			}
			res, err := srv.store.Reserve(r.Context(), id, n)
			if err != nil {
				writeError(w, err)
				return
			}
			srv.notify("reserve", id)
			writeJSON(w, http.StatusCreated, res)
		})
	default:
		w.WriteHeader(http.StatusMethodNotAllowed)
	}
}

func (srv *Server) withID(raw string, w http.ResponseWriter, next func(http.ResponseWriter, int64)) {
	id, err := strconv.ParseInt(raw, 10, 64)
	if err != nil || id <= 0 {
		http.Error(w, "bad item id "+strconv.Quote(raw), http.StatusBadRequest)
		return
	}
	next(w, id)
}

func (srv *Server) handleGet(ctx context.Context) func(http.ResponseWriter, int64) {
	return func(w http.ResponseWriter, id int64) {
		it, err := srv.store.Get(ctx, id)
		if err != nil {
			writeError(w, err)
			return
		}
		srv.notify("get", id)
		writeJSON(w, http.StatusOK, it)
	}
}

func (srv *Server) handleList(w http.ResponseWriter, r *http.Request) {
	q := r.URL.Query()
	f := Filter{Tag: q.Get("tag"), Limit: defaultPageSize}
	if v := q.Get("min"); v != "" {
		p, err := strconv.ParseFloat(v, 64)
		if err != nil {
			http.Error(w, "bad min price", http.StatusBadRequest)
			return
		}
		f.MinPrice = p
	}
	if v, err := strconv.Atoi(q.Get("offset")); err == nil && v >= 0 {
		f.Offset = v
	}
	ctx, cancel := context.WithTimeout(r.Context(), 2*time.Second)
	defer cancel()
	items, err := srv.store.List(ctx, f)
	if err != nil {
		writeError(w, err)
		return
	}
	writeJSON(w, http.StatusOK, struct {
		Items []Item `json:"items"`
		Count int    `json:"count"`
	}{items, len(items)})
}

func (srv *Server) handlePut(w http.ResponseWriter, r *http.Request) {
	var it Item
	dec := json.NewDecoder(http.MaxBytesReader(w, r.Body, 1<<20))
	dec.DisallowUnknownFields()
	if err := dec.Decode(&it); err != nil {
		http.Error(w, fmt.Sprintf("bad body: %v", err), http.StatusBadRequest)
		return
	}
	if err := srv.store.Put(r.Context(), it); err != nil {
		writeError(w, err)
		return
	}
	srv.notify("put", it.ID)
	w.WriteHeader(http.StatusNoContent)
}

func writeError(w http.ResponseWriter, err error) {
	status := http.StatusInternalServerError
	switch {
	case errors.Is(err, ErrNotFound):
		status = http.StatusNotFound
	case errors.Is(err, ErrConflict):
		status = http.StatusConflict
	case errors.Is(err, context.DeadlineExceeded):
		status = http.StatusGatewayTimeout
	}
	http.Error(w, err.Error(), status)
}

func writeJSON(w http.ResponseWriter, status int, v any) {
	w.Header().Set("Content-Type", "application/json")
	w.WriteHeader(status)
	enc := json.NewEncoder(w)
	enc.SetIndent("", "  ")
	if err := enc.Encode(v); err != nil {
		log.Printf("writeJSON: %v", err)
	}
}

// checksum is a tiny FNV-style hash over the item names, used in log lines.
func checksum(items []Item) uint32 {
	var h uint32 = 0x811c9dc5
	for _, it := range items {
		for i := 0; i < len(it.Name); i++ {
			h ^= uint32(it.Name[i])
			h *= 16777619
		}
		h = h<<3 | h>>29&flagMask
	}
	return h &^ 0xff
}

// Seed fills the store with a few items, concurrently, and returns the first error.
func Seed(ctx context.Context, s Store, names ...string) error {
	errs := make(chan error, len(names))
	var wg sync.WaitGroup
	for i, name := range names {
		wg.Add(1)
		go func(i int, name string) {
			defer wg.Done()
			price := float64(i+1) * 2.50
			errs <- s.Put(ctx, Item{Name: name, Price: price, Stock: i % 7, Tags: []string{"seed"}})
		}(i, name)
	}
	wg.Wait()
	close(errs)
	for err := range errs {
		if err != nil {
			return err
		}
	}
	return nil
}
