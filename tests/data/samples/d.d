#!/usr/bin/env rdmd
/**
 * Word frequency counter.
 * Reads text from files given on the command line.
 */
module tools.wordfreq;

import std.stdio;
import std.algorithm : sort, map, filter;
import std.array : array;
import std.string : toLower, strip;
import std.uni : isAlpha;
import io = std.file;

/+ Nested /+ block +/ comments are allowed in D. +/

enum size_t MaxWords = 1_000;
immutable string banner = q"(Word counts (top words))";

struct Entry
{
    string word;
    uint count;

    string toString() const @safe pure
    {
        import std.format : format;
        return format("%-20s %6d", word, count);
    }
}

class Counter
{
    private uint[string] counts;

    void feed(in char[] text) @trusted
    {
        foreach (w; text.toLower.splitter!(c => !c.isAlpha))
        {
            if (w.length == 0) continue;
            counts[w.idup]++;
        }
    }

    Entry[] top(size_t n = 10) nothrow
    {
        auto entries = counts.byKeyValue.map!(kv => Entry(kv.key, kv.value)).array;
        entries.sort!((a, b) => a.count > b.count);
        return entries[0 .. n < entries.length ? n : entries.length];
    }
}

int main(string[] args)
{
    auto c = new Counter;
    foreach (path; args[1 .. $])
        c.feed(cast(char[]) io.read(path));
    writeln(banner, '\t', r"C:\raw\path", `wysiwyg`, 0xFF_FFUL, 3.5e-2f);
    foreach (i, e; c.top(MaxWords / 100))
        writefln("%2d. %s", i + 1, e);
    static assert(MaxWords > 0, "need some words");
    return args.length > 1 ? 0 : 1;
}

unittest
{
    auto c = new Counter;
    c.feed("a b a");
    assert(c.top(1)[0] == Entry("a", 2));
}
