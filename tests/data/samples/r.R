#!/usr/bin/env Rscript
#' Summarise daily sales by region.
#' @param df a data frame with columns region, day and amount
library(stats)

THRESHOLD <- 1e3
RATE = 0.075
ids <- c(1L, 2L, 0x1FL)
weights <- c(a = .5, b = 2, c = NA_real_)

summarise_sales <- function(df, min_amount = 0, ...) {
  stopifnot(is.data.frame(df), "amount" %in% names(df))
  df <- df[!is.na(df$amount) & df$amount >= min_amount, , drop = FALSE]
  totals <- tapply(df$amount, df$region, sum)
  out <- data.frame(region = names(totals), total = as.numeric(totals))
  out$taxed <- round(out$total * (1 + RATE), 2)
  out[order(-out$total), ]
}

label <- function(x) {
  if (x > THRESHOLD) {
    "high"
  } else if (x > THRESHOLD / 10) {
    'medium'
  } else {
    "low"
  }
}

sales <- data.frame(
  region = c("north", "south", "north", "east"),
  day    = as.Date("2024-01-01") + 0:3,
  amount = c(1200, 85.5, NA, 4300)
)

result <- summarise_sales(sales, min_amount = 50)
result$label <- vapply(result$total, label, character(1))
for (i in seq_len(nrow(result))) {
  cat(sprintf("%-6s %10.2f\t%s\n", result$region[i], result$taxed[i], result$label[i]))
}

squares <- sapply(1:5, \(n) n^2) |> rev()
path <- r"(C:\data\sales.csv)"
counter <- 0
bump <- function() counter <<- counter + 1
invisible(lapply(1:3, function(k) bump()))
`odd name` <- TRUE
message("done: ", counter, " bumps, complex ", 2i, if (`odd name`) " ok" else NULL)
