**FREE
// Customer balance report: reads CUSTMAST and flags overdue accounts.
ctl-opt main(main) dftactgrp(*no) option(*srcstmt: *nodebugio);

/copy qrpglesrc,custproto

dcl-f custmast keyed usage(*input);
dcl-f qprint printer(132) oflind(overflow);

dcl-c LIMIT 5000.00;
dcl-s overflow ind inz(*on);
dcl-s total packed(11:2) inz(0);
dcl-s count int(10);
dcl-s today date inz(*sys);

dcl-ds line qualified;
  name char(30);
  balance zoned(9:2);
end-ds;

dcl-proc main;
  dcl-pi *n;
    region char(3) const;
  end-pi;

  setll *start custmast;
  read custmast;
  dow not %eof(custmast);
    if cmregn = region and cmbal > LIMIT;
      line.name = %trim(cmname);
      line.balance = cmbal;
      count += 1;
      total = total + cmbal;
      dsply ('Overdue: ' + line.name);
    elseif cmbal = *zeros;
      iter;
    endif;
    read custmast;
  enddo;

  exec sql update custmast set cmflag = 'Y' where cmbal > :LIMIT;
  if sqlcode < 0;
    dsply 'Update failed, it''s logged';
  endif;

  dsply %char(count) + ' accounts, ' + %editc(total: 'J');
  *inlr = *on;
  return;
end-proc;
