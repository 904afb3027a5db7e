#!/usr/bin/env ruby
# frozen_string_literal: true
require 'json'
require_relative "lib/ledger"

=begin
A small ledger that books transfers between accounts.
=end
module Bank
  class Account < Struct.new(:owner, :balance)
    MIN_BALANCE = -1_000.50
    @@count = 0
    attr_reader :history

    def initialize(owner, balance = 0r)
      super(owner, balance)
      @history = %w[opened]
      @@count += 1
    end

    def self.count = @@count

    def <=>(other) = balance <=> other.balance

    def withdraw!(amount, note: nil)
      raise ArgumentError, "bad amount: #{amount.inspect}" unless amount.positive?
      return false if balance - amount < MIN_BALANCE
      self.balance -= amount
      @history << %Q(withdrew #{format('%.2f', amount)} #{note})
      true
    end

    def valid_name? = owner.match?(/\A[a-z][\w ]*\z/i) && owner !~ %r{[<>/]}
  end

  class << self
    def report(accounts)
      <<~TEXT.strip
        Accounts: #{accounts.size} (#{Account.count} opened)
        Richest:  #{accounts.max&.owner || 'nobody'}\t#{$PROGRAM_NAME}
      TEXT
    end
  end
end

accounts = [Bank::Account.new('ann', 0x1F4), Bank::Account.new("bob", 1.5e3)]
accounts.each_with_index { |acc, i| acc.withdraw!(i * 25, note: :fee) }
totals = accounts.to_h { |a| [a.owner.to_sym, a.balance] }
puts Bank.report(accounts), totals.to_json, ?A, %i[a b], `date`.chomp
case totals.values.sum
when 0..100 then warn 'low'
when Integer, Float then $stderr.puts "ok: #$0"
end

__END__
sample data follows here
