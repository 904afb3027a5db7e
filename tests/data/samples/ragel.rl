/*
 * Parses "key=value" pairs separated by semicolons, e.g. "a=1;b=22".
 */
#include <stdio.h>
#include <string.h>

struct pair_parser {
	int cs;
	const char *key_start;
	long value;
	int pairs;
};

%%{
	machine pairs;
	access p->;

	# remember where a key starts
	action key_start { p->key_start = fpc; }
	action digit     { p->value = p->value * 10 + (fc - '0'); }
	action pair_done {
		printf("%.*s -> %ld\n", 3, p->key_start, p->value);
		p->value = 0;
		p->pairs++;
	}
	action error     { fprintf(stderr, "bad input at offset %d\n", (int)(fpc - data)); fbreak; }

	key   = [a-zA-Z_] [a-zA-Z0-9_]* >key_start;
	value = ( digit @digit )+ | "0x" xdigit+;
	pair  = key space* '=' space* value %pair_done;
	main := pair ( ';' pair )* ';'? $!error;
}%%

%% write data;

int parse_pairs(struct pair_parser *p, const char *data, size_t len)
{
	const char *pe = data + len;
	const char *eof = pe;
	const char *ps = data;
	%% write init;
	%% write exec;
	return p->cs >= pairs_first_final ? p->pairs : -1;
}
