-- Orders schema and a monthly revenue report
/* Runs on any engine that follows the standard;
   /* nested block comments are allowed too */ */
CREATE TABLE customers (
    id          INTEGER PRIMARY KEY,
    name        VARCHAR(100) NOT NULL,
    email       VARCHAR(255) UNIQUE,
    created_at  TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);

CREATE TABLE orders (
    id          INTEGER PRIMARY KEY,
    customer_id INTEGER REFERENCES customers (id) ON DELETE CASCADE,
    total       DECIMAL(10, 2) CHECK (total >= 0),
    status      CHAR(1) DEFAULT 'N',
    placed_on   DATE NOT NULL
);

INSERT INTO customers (id, name, email)
VALUES (1, 'O''Brien & Sons', 'sales@obrien.example'),
       (2, N'Zoë Müller', NULL);

UPDATE orders
   SET status = 'S', total = total * 1.07
 WHERE placed_on < DATE '2024-01-01' AND status <> 'C';

WITH monthly AS (
    SELECT c.name,
           EXTRACT(MONTH FROM o.placed_on) AS month,
           SUM(o.total) AS revenue,
           COUNT(*) AS orders
      FROM customers c
      JOIN orders o ON o.customer_id = c.id
     WHERE o.total BETWEEN 10 AND 1.5e4
     GROUP BY c.name, EXTRACT(MONTH FROM o.placed_on)
)
SELECT name, month, revenue,
       RANK() OVER (PARTITION BY month ORDER BY revenue DESC) AS place,
       COALESCE(NULLIF(orders, 0), 1) AS safe_orders,
       "Quoted Column"
  FROM monthly
 WHERE revenue > :min_revenue OR name LIKE 'A%'
 ORDER BY month, place
 FETCH FIRST 10 ROWS ONLY;

DELETE FROM orders WHERE id IN (SELECT id FROM orders WHERE total IS NULL);
COMMIT;
