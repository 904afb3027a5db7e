//! Inventory: a small stock keeper.
#![allow(dead_code)]

use std::collections::HashMap;
use std::fmt::{self, Display};

/// One line of stock.
#[derive(Debug, Clone, PartialEq)]
pub struct Item<'a> {
    name: &'a str,
    count: u32,
}

#[cfg(feature = "serde")]
mod wire;

pub enum Event<'a> { Added(Item<'a>), Cleared }

const LIMIT: u64 = 1_000_000;
static MASK: u32 = 0xFF_FF | 0o755 | 0b1010;
const RATIO: f64 = 2.5e-3 + 1f64 + 1.;

macro_rules! square {
    ($x:expr) => { $x * $x };
}

/* Block comments /* nest */ in Rust. */
impl<'a> Display for Item<'a> {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        write!(f, "{:>8} x{count}", self.name, count = self.count)
    }
}

pub fn apply<'a>(stock: &mut HashMap<&'a str, Item<'a>>, event: Event<'a>) -> Option<usize> {
    match event {
        Event::Added(item) if item.count > 0 => {
            stock.insert(item.name, item);
        }
        Event::Cleared => stock.clear(),
        _ => return None,
    }
    Some(stock.len())
}

fn main() -> Result<(), Box<dyn std::error::Error>> {
    let mut stock = HashMap::new();
    let pair = (1u8, 'x');
    apply(&mut stock, Event::Added(Item { name: "bolt", count: square!(3) }));
    let raw = r#"C:\path with "quotes""#;
    let bytes = b"GET /\r\n";
    'outer: for (name, item) in stock.iter() {
        if item.count as u64 >= LIMIT { break 'outer; }
        println!("{name}: {item}\t{}", pair.0 + b'a');
    }
    let total: u32 = stock.values().map(|i| i.count).sum::<u32>();
    eprintln!("{raw} {} {total} {:?}", bytes.len(), '\u{1F980}');
    Ok(())
}
