data class Line(val item: String, val cents: Long, val qty: Int = 1)

@JvmInline
value class Invoice(val lines: List<Line>) {
    val total: Long get() = lines.sumOf { it.cents * it.qty }
}

fun main() {
    val invoice = Invoice(listOf(Line("café", 250, qty = 2), Line("tostada", 180)))
    println("Total: %.2f €".format(invoice.total / 100.0))
}
