/*
 * Daily page-view report: top pages per country.
 */
REGISTER 'lib/piggybank.jar';
DEFINE ExtractHost org.apache.pig.piggybank.evaluation.util.apachelogparser.HostExtractor();
%default INPUT '/logs/access/$date'
%declare TOP_N 10

raw = LOAD '$INPUT' USING PigStorage('\t')
      AS (ts:chararray, ip:chararray, url:chararray, status:int, bytes:long, country:chararray);

-- keep successful requests only
ok = FILTER raw BY status >= 200 AND status < 300 AND url IS NOT NULL;

views = FOREACH ok GENERATE
          country,
          ExtractHost(url) AS host,
          (bytes > 1048576L ? 'large' : 'small') AS size_class,
          ToDate(ts, 'yyyy-MM-dd HH:mm:ss') AS day;

by_page = GROUP views BY (country, host);
counts = FOREACH by_page {
    big = FILTER views BY size_class == 'large';
    GENERATE FLATTEN(group) AS (country, host),
             COUNT(views) AS hits,
             COUNT(big) AS large_hits,
             (double)COUNT(big) / COUNT(views) * 100.0 AS pct;
};

ranked = ORDER counts BY hits DESC PARALLEL 4;
top = LIMIT ranked $TOP_N;
joined = JOIN top BY country LEFT OUTER, (LOAD 'countries.tsv' AS (code:chararray, name:chararray)) BY code;

SPLIT counts INTO busy IF hits > 1000, quiet OTHERWISE;
STORE top INTO '/reports/top_pages' USING PigStorage(',');
DUMP busy;
