//! Inventory: a small stock keeper.
const std = @import("std");
const Allocator = std.mem.Allocator;

/// One line of stock.
pub const Item = struct {
    name: []const u8,
    count: u32 = 0,
};

pub const Event = union(enum) {
    added: Item,
    cleared,
};

const Error = error{ Full, Unknown };

const limit: u64 = 1_000_000;
const mask = 0xFF_FF | 0o755 | 0b1010;
const ratio: f64 = 2.5e-3;
const banner =
    \\Inventory report
    \\================
;

pub fn apply(map: *std.StringHashMap(Item), event: Event) Error!usize {
    switch (event) {
        .added => |item| {
            if (map.count() >= limit) return error.Full;
            map.put(item.name, item) catch return error.Unknown;
        },
        .cleared => map.clearRetainingCapacity(),
    }
    return map.count();
}

pub fn main() !void {
    var gpa = std.heap.GeneralPurposeAllocator(.{}){};
    defer _ = gpa.deinit();
    const allocator: Allocator = gpa.allocator();
    var map = std.StringHashMap(Item).init(allocator);
    defer map.deinit();

    _ = try apply(&map, .{ .added = .{ .name = "bolt", .count = 12 } });
    const total = blk: {
        var sum: u32 = 0;
        var it = map.valueIterator();
        while (it.next()) |item| sum += item.count;
        break :blk sum;
    };
    const first: ?*Item = map.getPtr("bolt");
    const sep = '\t';
    std.debug.print("{s}\n{d}{c}{any} {d:.3}\n", .{ banner, total, sep, first.?.*, ratio });
    const n: usize = @intCast(total *% 2);
    _ = n + mask;
}

test "apply counts" {
    try std.testing.expectEqual(@as(u32, 0), 0);
}
