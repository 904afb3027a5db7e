/* Monthly sales summary by region.
   Reads raw data, cleans it and reports. */
options nodate nonumber ls=120;
libname sales "/data/&sysuserid./sales";

%let cutoff = '01jan2024'd;
%global region_list;

data work.orders;
    infile datalines dlm=',' dsd truncover;
    length region $12 product $20;
    input order_id region $ product $ amount :comma10.2 order_date :date9.;
    format order_date date9. amount dollar12.2;
    if missing(amount) then amount = 0;
    if order_date < &cutoff then delete;
    * skip test orders;
    if upcase(product) = "TEST" then delete;
    datalines;
1001,North,Widget,"1,250.00",15jan2024
1002,South,Gadget,340.50,02feb2024
1003,North,Gizmo,.,10feb2024
;
run;

proc sort data=work.orders out=work.sorted nodupkey;
    by region descending amount;
run;

data work.totals(keep=region total n_orders);
    set work.sorted;
    by region;
    retain total n_orders 0;
    if first.region then do; total = 0; n_orders = 0; end;
    total + amount;
    n_orders = sum(n_orders, 1);
    if last.region then output;
run;

%macro report(ds=, title=Sales);
    %if %sysfunc(exist(&ds)) %then %do;
        title1 "&title by region as of %sysfunc(today(), date9.)";
        proc print data=&ds noobs label;
            var region total n_orders;
            label total = 'Total ''net'' sales';
        run;
    %end;
    %else %put WARNING: dataset &ds not found.;
%mend report;

%report(ds=work.totals, title=Quarterly Sales)
