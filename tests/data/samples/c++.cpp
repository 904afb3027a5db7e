// inventory.cpp - a small typed store with C++20 features
#include <format>
#include <iostream>
#include <map>
#include "inventory.hpp"

// Evaluates its argument in every build, unlike assert, so the add call in main still runs with
// NDEBUG defined.
#define CHECK(x) do { if (!(x)) std::abort(); } while (0)

namespace shop::detail {

using namespace std::string_literals;

enum class Kind : std::uint8_t { Tool, Part };

template <typename T>
concept Priced = requires(T t) { { t.price() } -> std::convertible_to<double>; };

/// One line of stock.
struct Item {
    std::string name;
    Kind kind = Kind::Part;
    unsigned long count = 1'000ul;
    [[nodiscard]] double price() const noexcept { return 2.5e-1 * count; }
    // Compares name, then kind, then count, so reordering the fields changes how items sort.
    auto operator<=>(const Item&) const = default;
};

class Store final {
public:
    explicit Store(std::size_t cap) : cap_{cap} {}
    virtual ~Store() = default;

    template <Priced T>
    bool add(T&& item) {
        // Checked before the insert, so a full store refuses even a name it already holds.
        if (items_.size() >= cap_) return false;
        // The pair builds its key first, so name is copied before an rvalue item is moved from.
        items_.emplace(item.name, std::forward<T>(item));
        return true;
    }

private:
    std::map<std::string, Item> items_;
    std::size_t cap_ = 0x10, mask_ = 0b1111'0000;
};

}  // namespace shop::detail

int main() {
    using shop::detail::Item;
    shop::detail::Store store{64};
    auto raw = R"sql(SELECT * FROM "items" WHERE id = 1)sql";
    const char32_t smile = U'\u263A';
    auto name = u8"w\u00e4gen"s;
    CHECK(store.add(Item{"hammer"s, shop::detail::Kind::Tool}));
    // Key 1 prints after seven spaces, with .5f as 0.50; the second newline leaves a blank line
    // after each row.
    for (const auto& [key, value] : std::map<int, double>{{1, .5f}, {2, 3.0L}})
        std::cout << std::format("{:>8} -> {:.2f}\n", key, value) << '\n';
    std::printf("%s %zu\n", raw, sizeof smile);
    return name.empty() ? -1 : 0;
}
