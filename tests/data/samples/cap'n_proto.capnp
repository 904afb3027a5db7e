@0xdbb9ad1f14bf0b36;
# Address book schema used by the sync service.

using Cxx = import "/capnp/c++.capnp";
$Cxx.namespace("addressbook");

using Json = import "/capnp/compat/json.capnp";

const defaultCountry :Text = "NL";
const maxPhones :UInt8 = 0x10;
const greeting :Data = 0x"48 65 6c 6c 6f";

annotation label(field, enumerant) :Text;

struct Person {
  id @0 :UInt32;
  name @1 :Text $label("Full name");
  email @2 :Text = "nobody@example.com";
  phones @3 :List(PhoneNumber);
  score @7 :Float64 = 1.5e3;

  struct PhoneNumber {
    number @0 :Text;
    type @1 :Type = mobile;

    enum Type {
      mobile @0;
      home @1 $label("Landline");
      work @2;
    }
  }

  employment :union {
    unemployed @4 :Void;
    employer @5 :Text;
    selfEmployed @6 :Void;
  }
}

struct AddressBook {
  people @0 :List(Person);
  tags @1 :List(Text) = ["friends", "work\tmates"];
  active @2 :Bool = true;
}

interface Directory extends(Listener) {
  lookup @0 (id :UInt32) -> (person :Person);
  subscribe @1 [T] (filter :T) -> (handle :AnyPointer);
  list @2 () -> stream;
}

interface Listener {
  notify @0 (event :Text, at :Int64 = -1);
}
