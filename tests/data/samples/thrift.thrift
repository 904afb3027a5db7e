/**
 * Shared types of the inventory service.
 * @author platform team
 */
namespace cpp inventory.api
namespace java com.example.inventory
namespace py inventory_api

include "common.thrift"

typedef i64 ItemId
typedef map<string, list<string>> TagIndex

const i32 MAX_PAGE_SIZE = 500
const double DEFAULT_DISCOUNT = 0.05
const list<string> REGIONS = ["eu-west", "us-east", 'ap-south']
const map<string, i16> LIMITS = {"bulk": 0x7fff, "retail": 12}

enum Condition {
  NEW = 1,
  REFURBISHED = 2,
  USED = 3   // sold as seen
}

struct Item {
  1: required ItemId id,
  2: required string name,
  3: optional string description = "",
  4: Condition condition = Condition.NEW,
  5: set<string> tags,
  6: binary thumbnail (cpp.type = "std::string"),
  7: bool archived = false
}

exception NotFound {
  1: ItemId id,
  2: string message
}

# Paged listing with optional filtering.
service Inventory extends common.HealthCheck {
  Item get(1: ItemId id) throws (1: NotFound missing),
  list<Item> list(1: i32 offset, 2: i32 limit = 50, 3: TagIndex filter),
  oneway void touch(1: ItemId id),
  void archive(1: ItemId id) throws (1: NotFound missing, 2: common.Forbidden denied)
}
