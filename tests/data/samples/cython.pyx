# cython: language_level=3, boundscheck=False
"""Fast moving averages over float64 buffers."""

cimport cython
from libc.math cimport sqrt, fabs
from libc.stdlib cimport malloc, free
import numpy as np
cimport numpy as cnp

DEF WINDOW_MAX = 4096

ctypedef cnp.float64_t DTYPE_t

cdef struct Stats:
    double mean
    double stddev
    Py_ssize_t n

cdef inline double _mean(const double* data, Py_ssize_t n) nogil:
    cdef double total = 0.0
    cdef Py_ssize_t i
    for i in range(n):
        total += data[i]
    return total / n if n > 0 else 0.0

cdef class RollingWindow:
    """Keeps the last `size` samples in a ring buffer."""
    cdef double* buf
    cdef readonly Py_ssize_t size
    cdef public Py_ssize_t count

    def __cinit__(self, Py_ssize_t size):
        if size <= 0 or size > WINDOW_MAX:
            raise ValueError(f"size must be in 1..{WINDOW_MAX}, got {size}")
        self.buf = <double*>malloc(size * sizeof(double))
        if self.buf == NULL:
            raise MemoryError()
        self.size = size
        self.count = 0

    def __dealloc__(self):
        free(self.buf)

    cpdef void push(self, double x) except *:
        self.buf[self.count % self.size] = x
        self.count += 1

    cpdef Stats stats(self):
        cdef Stats s
        cdef Py_ssize_t n = min(self.count, self.size), i
        cdef double acc = 0.0
        with nogil:
            s.mean = _mean(self.buf, n)
            for i in range(n):
                acc += (self.buf[i] - s.mean) ** 2
        s.stddev = sqrt(acc / n) if n > 1 else 0.0
        s.n = n
        return s

@cython.wraparound(False)
def smooth(cnp.ndarray[DTYPE_t, ndim=1] values not None, int width=5):
    cdef RollingWindow w = RollingWindow(width)
    out = np.empty_like(values)
    for i, v in enumerate(values):
        w.push(<double>v)
        out[i] = w.stats()['mean']
    return out
