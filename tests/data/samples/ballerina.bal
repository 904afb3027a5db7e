import ballerina/http;
import ballerina/log;

# A book in the catalogue.
#
# + isbn - the 13-digit ISBN
# + price - price in euros
type Book record {|
    readonly string isbn;
    string title;
    decimal price;
    int stock = 0;
|};

table<Book> key(isbn) catalogue = table [
    {isbn: "9780131103627", title: "The C Programming Language", price: 49.90d, stock: 3},
    {isbn: "9780262510875", title: "Structure and Interpretation", price: 55.5, stock: 0}
];

configurable int port = 8080;
final int maxResults = 0x20;

@http:ServiceConfig {cors: {allowOrigins: ["*"]}}
service /books on new http:Listener(port) {

    // GET /books?inStock=true
    resource function get .(boolean inStock = false) returns Book[] {
        return from Book b in catalogue
            where !inStock || b.stock > 0
            order by b.title ascending
            limit maxResults
            select b;
    }

    resource function get [string isbn]() returns Book|http:NotFound {
        Book? book = catalogue[isbn];
        if book is () {
            log:printWarn(string `no book with ISBN ${isbn}`);
            return http:NOT_FOUND;
        }
        return book;
    }

    isolated resource function post .(@http:Payload Book book) returns http:Created|error {
        lock {
            check validate(book);
        }
        return {body: string `added "${book.title}" at ${book.price * 1.2} incl. VAT`};
    }
}

isolated function validate(Book book) returns error? {
    if book.isbn.length() != 13 {
        return error("invalid ISBN: \"" + book.isbn + "\"");
    }
}
