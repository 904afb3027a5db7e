// Orders.cs - a small order book with pricing rules.
#nullable enable
using System;
using System.Collections.Generic;
using static System.Math;

namespace Shop.Orders;

#region Model
/// <summary>One line of an order.</summary>
/// <param name="Sku">The stock keeping unit.</param>
public sealed record OrderLine(string Sku, int Quantity, decimal Price);
#endregion

[Serializable]
[Obsolete("Use OrderBook2", error: false)]
public partial class OrderBook<T> : IDisposable where T : class
{
    private readonly Dictionary<string, List<OrderLine>> _lines = new();
    private const long Limit = 1_000_000L;
    private static readonly double Tax = 0.19d, Scale = 1e-3, Mask = 0xFF_FF, Bits = 0b1010;

    public event EventHandler? Changed;
    public int Count { get; private set; }

    public async Task<decimal> TotalAsync(string customer, CancellationToken token = default)
    {
        await Task.Delay(10, token);
        if (!_lines.TryGetValue(customer, out var lines) || lines is null)
            return 0m;
        decimal sum = 0;
        foreach (var line in lines)
            sum += line.Quantity * line.Price;
        return Round(sum * (decimal)(1 + Tax), 2);
    }

    public string Describe(OrderLine line) => line switch
    {
        { Quantity: > 100 } => $"bulk {line.Sku,-8} x{line.Quantity:N0} at {(line.Price > 10 ? "high" : "low")}",
        _ => @"C:\orders\""single""" + $@"{line.Sku}\n",
    };

    public string Report() => $$"""
        {"count": {{Count}}, "limit": {{Limit}}}
        """;

    public void Dispose() => Changed?.Invoke(this, EventArgs.Empty);
}

internal static class Program
{
    private static void Main(string[] args)
    {
        char sep = '\t';
        var raw = """
            He said "hi" to C:\temp
            """;
        Console.WriteLine($"args: {args.Length}{sep}{nameof(Main)}\u0021 {raw}");
    }
}
