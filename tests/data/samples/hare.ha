// Word frequency counter: reads stdin, prints the ten most common words.
use ascii;
use bufio;
use fmt;
use io;
use os;
use sort;
use strings;

// A word and the number of times it was seen.
type entry = struct {
	word: str,
	count: size,
};

def MAX_WORDS: size = 10_000;
def TOP: size = 10;

@test fn add_counts() void = { let c: []entry = []; add(&c, "x"); assert(c[0].count == 1); };
// Counts one more use of word, adding it on first sight. The counts
// own a copy of every word they hold.
fn add(counts: *[]entry, word: str) void = {
	for (let i = 0z; i < len(counts); i += 1) {
		if (counts[i].word == word) {
			counts[i].count += 1;
			return;
		};
	};
	append(counts, entry { word = strings::dup(word), count = 1 });
};

fn cmp(a: const *opaque, b: const *opaque) int = {
	const a = a: const *entry, b = b: const *entry;
	return if (a.count > b.count) -1 else if (a.count < b.count) 1 else 0;
};

export fn main() void = {
	let counts: []entry = [];
	defer free(counts);
	const scan = bufio::newscanner(os::stdin, MAX_WORDS);
	for (true) {
		const line = match (bufio::scan_line(&scan)) {
		case let s: const str =>
			yield s;
		case io::EOF =>
			break;
		case let err: io::error =>
			fmt::fatalf("read failed: {}", io::strerror(err));
		};
		const tok = strings::tokenize(line, " \t");
		for (let w => strings::next_token(&tok)) {
			add(&counts, ascii::strlower(w)!);
		};
	};
	sort::sort(counts, size(entry), &cmp);
	for (let i = 0z; i < len(counts) && i < TOP; i += 1) {
		fmt::printfln("{:-20} {}", counts[i].word, counts[i].count)!;
	};
	fmt::println(`raw \n string`, 'x', 0x1Fu8, 2.5e3f64)!;
};
