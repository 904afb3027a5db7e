# Minimal HTTP health checker with fibers and channels.
require "http/client"
require "json"

@[Link("ssl")]
lib LibSSL
  fun version = OpenSSL_version(t : Int32) : UInt8*
end

module Health
  VERSION = "0.3.1"
  TIMEOUT = 2.5.seconds

  enum Status
    Up
    Down
    Slow
  end

  record Result, url : String, status : Status, millis : Float64

  class Checker
    getter results = [] of Result
    property retries : Int32 = 3
    @@count = 0_u64

    def initialize(@urls : Array(String), @slow_ms = 500.0)
    end

    def run : Array(Result)
      channel = Channel(Result).new
      @urls.each do |url|
        spawn { channel.send(check(url)) }
      end
      @urls.size.times { @results << channel.receive }
      @@count += 1
      @results.sort_by!(&.millis)
    end

    private def check(url : String) : Result
      started = Time.monotonic
      response = HTTP::Client.get(url) rescue nil
      ms = (Time.monotonic - started).total_milliseconds
      status = case response.try(&.status_code)
               when 200..299 then ms > @slow_ms ? Status::Slow : Status::Up
               else               Status::Down
               end
      Result.new(url, status, ms)
    end

    def report(io : IO = STDOUT) : Nil
      io << <<-TEXT
        Checked #{@urls.size} endpoints (run #{@@count})
        TEXT
      @results.each do |r|
        io.printf("%-30s %-5s %8.1fms\n", r.url, r.status, r.millis)
      end
      io.puts %w(up slow down).join(", ") if @results.all? { |r| r.url =~ /^https?:\/\//i }
    end
  end
end

checker = Health::Checker.new(ARGV.empty? ? ["https://example.com"] : ARGV)
checker.run
checker.report
{% if flag?(:debug) %} puts :debug_build {% end %}
