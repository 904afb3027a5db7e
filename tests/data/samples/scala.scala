package com.example.inventory

import scala.collection.mutable
import scala.util.{Failure, Success, Try}

/** A stock of items.
  *
  * @param limit the largest count kept
  * @see [[Item]]
  */
final case class Item(name: String, count: Int = 0)

sealed trait Event
object Event:
  final case class Added(item: Item) extends Event
  case object Cleared extends Event

enum Unit2(val factor: Double):
  case Piece extends Unit2(1.0)
  case Dozen extends Unit2(12d)

/* Block comments /* nest */ in Scala. */
class Stock(limit: Long = 1_000_000L) extends Iterable[Item]:
  private val items = mutable.Map.empty[String, Item]
  private val mask = 0xFF_FF
  private val ratio = 2.5e-3f

  override def iterator: Iterator[Item] = items.valuesIterator

  def apply(event: Event): Unit = event match
    case Event.Added(item) if item.count > 0 => items(item.name) = item
    case Event.Cleared                       => items.clear()
    case _                                   => ()

  def report(using sep: String): String =
    val lines = for (name, item) <- items.toSeq.sortBy(_._1) yield s"$name$sep${item.count * 2}"
    val header = f"${items.size}%5d items, ratio $ratio%.3f, cost $$12"
    raw"C:\temp\new" + header + lines.mkString("\n") + s"""
      |Total: ${lines.map(_.length).sum} "chars"
      |""".stripMargin
  end report

extension (s: Stock) def isEmptyStock: Boolean = s.iterator.isEmpty

@main def run(args: String*): Unit =
  given String = "\t"
  val stock = Stock()
  stock(Event.Added(Item("bolt", count = 12)))
  Try(args.head.toInt) match
    case Success(n) => println(s"first arg: $n, empty=${stock.isEmptyStock}")
    case Failure(e) => println('x' + e.getMessage + mask(stock))

def mask(s: Stock): Int = s.size & 0x0F | 1 << 2
