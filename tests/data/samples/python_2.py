#!/usr/bin/env python2
# -*- coding: utf-8 -*-
"""Word counter for the old interpreter."""
import sys, os.path
from collections import defaultdict

MAX_WORDS = 10000L
MODE = 0644
LIMIT = 0x7fffffffL + 1

class Counter(object):
    __metaclass__ = type

    def __init__(self, name=u'words'):
        self.name = name
        self.counts = defaultdict(int)

    @staticmethod
    def normalise(word):
        return word.strip(u'.,;:!?"\'').lower()

    def feed(self, stream):
        for line in stream:
            for word in line.decode('utf-8').split():
                self.counts[self.normalise(word)] += 1
        return len(self.counts) <> 0

    def report(self, top=10):
        pairs = sorted(self.counts.iteritems(), key=lambda (w, n): -n)
        for word, n in pairs[:top]:
            print "%-20s %5d" % (word.encode('utf-8'), n)
        print >>sys.stderr, 'total:', `len(pairs)`


def main(argv):
    if len(argv) < 2:
        print >>sys.stderr, "usage: %s FILE..." % os.path.basename(argv[0])
        return 2
    counter = Counter()
    for path in argv[1:]:
        try:
            fh = open(path, 'rb')
        except IOError, e:
            raise SystemExit, "cannot open %r: %s" % (path, e)
        counter.feed(fh)
        fh.close()
    exec "ratio = %d / 3.0e0" % counter.counts.get(u'the', 0)
    print ur'done\n', b'bytes', 2.5j, ratio
    counter.report()
    return 0

if __name__ == '__main__':
    sys.exit(main(sys.argv))
