-- Schema for the sensor telemetry keyspace.
CREATE KEYSPACE IF NOT EXISTS telemetry
  WITH replication = {'class': 'NetworkTopologyStrategy', 'dc1': 3}
  AND durable_writes = true;

USE telemetry;

/* Readings are partitioned by sensor and day,
   newest first inside a partition. */
CREATE TABLE IF NOT EXISTS readings (
    sensor_id uuid,
    day date,
    ts timestamp,
    value double,
    tags set<text>,
    attrs frozen<map<text, text>>,
    "Unit" text STATIC,
    PRIMARY KEY ((sensor_id, day), ts)
) WITH CLUSTERING ORDER BY (ts DESC)
  AND default_time_to_live = 2592000
  AND compaction = {'class': 'TimeWindowCompactionStrategy'};

CREATE TYPE IF NOT EXISTS location (lat float, lon float, label text);

CREATE INDEX ON readings (tags);

CREATE FUNCTION IF NOT EXISTS celsius_to_f(c double)
  RETURNS NULL ON NULL INPUT
  RETURNS double
  LANGUAGE java
  AS $$ return c * 9.0 / 5.0 + 32.0; $$;

INSERT INTO readings (sensor_id, day, ts, value, tags, "Unit")
VALUES (5132b130-ae79-11e4-ab27-0800200c9a66, '2024-03-01', toTimestamp(now()),
        21.5, {'indoor', 'calibrated'}, 'C')
USING TTL 86400 AND TIMESTAMP 1709251200000000;

BEGIN UNLOGGED BATCH
  UPDATE readings SET value = -1.25e2, tags = tags + {'suspect'}
    WHERE sensor_id = ? AND day = :day AND ts = '2024-03-01 10:00:00+0000';
  DELETE attrs['owner'] FROM readings WHERE sensor_id = ? AND day = ?;
APPLY BATCH;

SELECT sensor_id, avg(value) AS mean, max(ts), writetime(value)
FROM readings
WHERE sensor_id IN (?, ?) AND day = '2024-03-01' AND ts > now() - 1h30m
GROUP BY sensor_id
LIMIT 100 ALLOW FILTERING;

GRANT SELECT ON KEYSPACE telemetry TO analyst;
DROP MATERIALIZED VIEW IF EXISTS readings_by_tag;
