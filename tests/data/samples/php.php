<?php
declare(strict_types=1);

namespace App\Billing;

use App\Models\Invoice;
use function array_sum;

/**
 * Builds printable summaries of invoices.
 *
 * @see Invoice::$amount for the figures summed here
 */
#[Service(name: 'invoice.summary', shared: true)]
final class InvoiceSummary implements \JsonSerializable
{
    public const VERSION = '2.1';
    private const TAX_RATE = 0.19;
    private static int $instances = 0;

    public function __construct(
        private readonly array $invoices = [],
        protected ?string $currency = 'EUR',
    ) {
        self::$instances++;
    }

    public function total(bool $withTax = true): float
    {
        $sum = array_sum(array_map(fn(Invoice $i) => $i->amount, $this->invoices));
        return $withTax ? round($sum * (1 + self::TAX_RATE), 2) : $sum;
    }

    public function line(Invoice $invoice): string
    {
        // one line per invoice; the amount is padded
        $status = match ($invoice->status) {
            'paid', 'closed' => 'done',
            default => strtoupper($invoice->status ?? 'open'),
        };
        return sprintf("%-10s %8.2f {$this->currency}\t$status\n", $invoice->number, $invoice->amount);
    }

    public function jsonSerialize(): mixed
    {
        return ['count' => count($this->invoices), 'total' => $this->total(), 'mask' => 0x1F, 'n' => 1_000];
    }
}

$summary = new InvoiceSummary([new Invoice('A-1', 12.5e1)]);
echo <<<TEXT
    Invoices: {$summary->total()} $summary->currency
    TEXT;
echo $summary?->line(new Invoice('B-2', 40)) . PHP_EOL; # done
?>
<p>Generated at <?= date('H:i') ?></p>
