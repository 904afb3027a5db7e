-- Monthly revenue per country, best first.
SELECT c.country,
       date_trunc('month', o.placed_at) AS month,
       SUM(o.total_cents) / 100.0       AS revenue
FROM orders o
JOIN customers c ON c.id = o.customer_id
WHERE o.status = 'paid' AND o.placed_at >= DATE '2026-01-01'
GROUP BY c.country, month
HAVING COUNT(*) > 10
ORDER BY revenue DESC;
