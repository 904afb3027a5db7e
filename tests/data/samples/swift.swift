import Foundation
import struct os.Logger

/// A stock of items kept by name.
/// - Parameter limit: the largest count kept.
@MainActor
final class Stock: CustomStringConvertible {
    struct Item: Codable, Hashable {
        let name: String
        var count: Int = 0
    }

    enum Event { case added(Item), cleared }

    private(set) var items: [String: Item] = [:]
    let limit = 1_000_000
    let mask = 0xFF_FF, perms = 0o755, bits = 0b1010, ratio = 2.5e-3
    lazy var pattern = /[a-z]+\d*/
    static let legacy = #/^item-(\d+)$/#

    var description: String { "Stock of \(items.count) items, limit \(limit)" }

    /* Block comments /* nest */ in Swift. */
    func apply(_ event: Event) async throws {
        switch event {
        case .added(let item) where item.count > 0:
            items[item.name] = item
        case .cleared:
            items.removeAll()
        }
    }

    func report(sorted: Bool = true) -> String {
        var lines = [String]()
        outer: for (name, item) in items {
            guard item.count < limit else { continue outer }
            lines.append("\(name)\t\(item.count * 2)\n")
        }
        let raw = #"C:\path with "quotes" and \#(lines.count) lines"#
        return """
            Report \u{1F4E6}
            \(lines.joined(separator: ", ")) \
            \(raw)
            """
    }
}

#if os(macOS) && DEBUG
let platform = "mac"
#else
let platform = "other"
#endif

if #available(iOS 16, *) {
    let stock = Stock()
    let doubled = [1, 2, 3].map { $0 * 2 }.filter { $0 != nil }
    print(stock, doubled, platform, #function, separator: " ")
}
