/// An endless iterator over the Fibonacci numbers.
struct Fib { a: u64, b: u64 }

impl Iterator for Fib {
    type Item = u64;
    fn next(&mut self) -> Option<u64> {
        let n = self.a;
        (self.a, self.b) = (self.b, self.a.checked_add(self.b)?);
        Some(n)
    }
}

fn main() {
    let fib = Fib { a: 0, b: 1 };
    let even: Vec<u64> = fib.filter(|n| n % 2 == 0).take(5).collect();
    println!("{even:?}"); // [0, 2, 8, 34, 144]
}
