// Verified binary search over a sorted array.
package search

import std::ascii
import std::io

/**
 * Natural numbers and sorted arrays as constrained types.
 */
type nat is (int x) where x >= 0

type sorted is (int[] xs)
where all { i in 0..|xs|, j in 0..|xs| | i < j ==> xs[i] <= xs[j] }

property contains(int[] xs, int item, int n)
where some { k in 0..n | xs[k] == item }

public function indexOf(sorted items, int item) -> (int r)
// Either the item is absent, or r is an index holding it
ensures r < 0 ==> !contains(items, item, |items|)
ensures r >= 0 ==> r < |items| && items[r] == item:
    nat lo = 0
    int hi = |items|
    while lo < hi
    where hi <= |items| && lo <= hi
    where all { k in 0..lo | items[k] < item }
    where all { k in hi..|items| | items[k] > item }:
        int mid = (lo + hi) / 2
        if items[mid] < item:
            lo = mid + 1
        else if items[mid] > item:
            hi = mid
        else:
            return mid
    return -1

method main(ascii::string[] args):
    int[] data = [2, 3, 5, 7, 11, 0x0D]
    byte flags = 0b1010
    int i = indexOf(data, 7)
    assert i == 3
    switch i:
        case -1:
            io::println("not found")
        default:
            io::println(ascii::to_string(i))
