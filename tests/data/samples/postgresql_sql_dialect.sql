-- Event log with JSONB payloads
\connect analytics
CREATE TABLE IF NOT EXISTS events (
    id          bigserial PRIMARY KEY,
    kind        text NOT NULL CHECK (kind <> ''),
    payload     jsonb NOT NULL DEFAULT '{}'::jsonb,
    tags        text[] DEFAULT ARRAY['new'],
    happened_at timestamptz NOT NULL DEFAULT now(),
    amount      numeric(12, 2),
    "User Id"   uuid DEFAULT gen_random_uuid()
);

CREATE INDEX CONCURRENTLY events_payload_idx ON events USING gin (payload jsonb_path_ops);

INSERT INTO events (kind, payload, amount)
VALUES ('signup', '{"plan": "pro", "seats": 5}', 1_000.50),
       ('note', jsonb_build_object('text', E'line one\nline two\t\u00e9'), 0x1F),
       ('quote', to_jsonb($q$It's "quoted" without escapes$q$), 2.5e3)
ON CONFLICT (id) DO NOTHING
RETURNING id, happened_at;

SELECT date_trunc('day', happened_at) AS day,
       payload ->> 'plan' AS plan,
       count(*) FILTER (WHERE payload @> '{"seats": 5}') AS big,
       string_agg(DISTINCT kind, ', ' ORDER BY kind) AS kinds,
       percentile_cont(0.5) WITHIN GROUP (ORDER BY amount) AS median,
       tags[1] || '!' AS first_tag,
       amount::int, CAST(amount AS double precision)
  FROM events
 WHERE kind ILIKE 'sign%' AND happened_at > now() - interval '7 days'
   AND tags && ARRAY['new', 'vip']::text[] AND id = $1
 GROUP BY 1, 2
HAVING count(*) > :min_count;

CREATE OR REPLACE FUNCTION event_count(p_kind text) RETURNS bigint
LANGUAGE sql STABLE AS $$
    SELECT count(*) FROM events WHERE kind = p_kind;
$$;

DO $$
BEGIN
    RAISE NOTICE 'events: %', event_count('signup');
END
$$;

VACUUM (VERBOSE, ANALYZE) events;
