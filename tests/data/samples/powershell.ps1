#Requires -Version 7.0
<#
.SYNOPSIS
    Archives log files older than a given age.
.PARAMETER Days
    How many days of logs to keep.
#>
[CmdletBinding(SupportsShouldProcess = $true)]
param(
    [Parameter(Mandatory)]
    [ValidateScript({ Test-Path $_ -PathType Container })]
    [string]$LogDir,
    [int]$Days = 14,
    [switch]$Force
)

function Get-OldLog {
    param([string]$Path, [datetime]$Before)
    Get-ChildItem -Path $Path -Filter '*.log' -Recurse |
        Where-Object { $_.LastWriteTime -lt $Before -and $_.Length -gt 0 }
}

class ArchiveResult {
    [string]$Name
    [long]$Bytes
    ArchiveResult([string]$name, [long]$bytes) { $this.Name = $name; $this.Bytes = $bytes }
}

$cutoff = (Get-Date).AddDays(-$Days)
$results = [System.Collections.Generic.List[ArchiveResult]]::new()
$total = 0

foreach ($file in Get-OldLog -Path $LogDir -Before $cutoff) {
    $zip = Join-Path $env:TEMP "$($file.BaseName)-$(Get-Date -Format 'yyyyMMdd').zip"
    if ($PSCmdlet.ShouldProcess($file.FullName, 'Archive')) {
        try {
            Compress-Archive -Path $file.FullName -DestinationPath $zip -Force:$Force -ErrorAction Stop
            $results.Add([ArchiveResult]::new($file.Name, $file.Length))
            $total += $file.Length
        }
        catch {
            Write-Warning "Could not archive ${file}: $($_.Exception.Message)"
        }
    }
}

$summary = @{ Count = $results.Count; SizeMB = [math]::Round($total / 1MB, 2); Host = $env:COMPUTERNAME }
$report = @"
Archived $($summary.Count) files ($($summary.SizeMB) MB) on $($summary.Host).
"@
Write-Host $report -ForegroundColor Green
'Done: {0:N0} bytes, {1}' -f $total, ($results.Name -join ', ') | Out-File -FilePath .\archive.log -Append
exit ($results.Count -eq 0 ? 1 : 0)
