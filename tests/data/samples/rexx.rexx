/* REXX: summarise a log file by severity.
   /* comments nest in Rexx */
*/
parse arg logfile threshold .
if logfile = '' then logfile = 'server.log'
if \datatype(threshold, 'W') then threshold = 10

counts. = 0
severities = 'INFO WARN ERROR FATAL'
numeric digits 12

call on notready name eof_reached
do lineno = 1 while lines(logfile) > 0
   line = linein(logfile)
   parse var line stamp '[' level ']' message
   level = strip(translate(level))
   if wordpos(level, severities) = 0 then iterate
   counts.level = counts.level + 1
   if level == "FATAL" then leave
end

say 'Summary of' logfile':'
do i = 1 to words(severities)
   sev = word(severities, i)
   say left(sev, 8, '.') right(counts.sev, 6)
end
call report counts.ERROR, threshold
exit rc

report: procedure expose severities
   arg errors, limit
   ratio = errors / max(limit, 1) * 100
   select
      when errors > limit then say "Too many errors:" format(ratio, , 2)"%"
      when errors = 0 then say 'Clean run, ''no'' errors'
      otherwise say 'Errors within limit' || '.'
   end
   crlf = '0D0A'x
   return 0

eof_reached:
   say 'End of file after' lineno - 1 'lines' -- Regina line comment
   return
