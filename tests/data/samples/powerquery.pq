// Monthly sales per region, with a running total
let
    Source = Csv.Document(File.Contents("C:\data\sales.csv"), [Delimiter = ",", Encoding = 65001, QuoteStyle = QuoteStyle.Csv]),
    Promoted = Table.PromoteHeaders(Source, [PromoteAllScalars = true]),
    Typed = Table.TransformColumnTypes(Promoted, {
        {"Date", type date}, {"Region", type text}, {"Amount", type number}
    }),
    /* drop rows without a region and
       the test shop "Demo ""HQ""" */
    Cleaned = Table.SelectRows(Typed, each [Region] <> null and [Region] <> "Demo ""HQ"""),
    WithMonth = Table.AddColumn(Cleaned, "Month", each Date.StartOfMonth([Date]), type date),
    Grouped = Table.Group(WithMonth, {"Region", "Month"}, {
        {"Total", each List.Sum([Amount]), type nullable number},
        {"Orders", each Table.RowCount(_), Int64.Type}
    }),
    AddShare = (tbl as table, optional factor as nullable number) as table =>
        let
            f = factor ?? 1.0,
            total = List.Sum(tbl[Total])
        in
            Table.AddColumn(tbl, "Share", each if total = 0 then 0 else [Total] / total * f),
    #"Sorted Rows" = Table.Sort(AddShare(Grouped, 100), {{"Month", Order.Ascending}}),
    Result = try Table.Buffer(#"Sorted Rows") otherwise #table({"Error"}, {{"could not load" & "#(lf)"}}),
    Stamp = #datetime(2024, 5, 1, 0, 0, 0),
    Limit = 0x10 + 1.5e3
in
    Result
