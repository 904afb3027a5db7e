/**
 * Order service: loads, prices and saves orders.
 * @author Web Team
 */
component OrderService extends="BaseService" accessors="true" {

    property name="dsn" type="string" default="shop";
    property name="taxRate" type="numeric" default="0.21";

    public OrderService function init(required string dsn) {
        variables.dsn = arguments.dsn;
        return this;
    }

    /* Total of all lines, tax included. */
    public numeric function total(required struct order) {
        var sum = 0;
        for (var line in order.lines) {
            sum += line.price * line.qty;
        }
        return sum * (1 + variables.taxRate);
    }

    remote array function recent(numeric days = 7) returnformat="json" {
        var since = dateAdd("d", -days, now());
        var rows = queryExecute(
            "SELECT id, customer, placed FROM orders WHERE placed > :since",
            { since: { value: since, cfsqltype: "cf_sql_timestamp" } },
            { datasource: variables.dsn }
        );
        var result = [];
        for (var row in rows) {
            arrayAppend(result, { "id": row.id, "label": "Order ###row.id# for #row.customer#" });
        }
        return result;
    }

    private void function audit(string message) {
        if (len(trim(message)) GT 0 AND NOT isNull(session.user)) {
            writeLog(file="orders", text='#session.user.name#: #message#');
        } else if (message EQ "") {
            throw(type="Orders.EmptyMessage", message="Nothing to log");
        }
        try {
            lock name="audit" type="exclusive" timeout=5 {
                application.auditCount = (application.auditCount ?: 0) + 1;
            }
        } catch (any e) {
            writeDump(var=e, output="console");
        }
    }
}
