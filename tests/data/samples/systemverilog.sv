// Synchronous FIFO with a small self-checking testbench.
`timescale 1ns/1ps
`include "fifo_pkg.svh"
`define DEPTH 16

module fifo #(
    parameter int WIDTH = 8,
    parameter int DEPTH = `DEPTH
) (
    input  logic             clk,
    input  logic             rst_n,
    input  logic             push, pop,
    input  logic [WIDTH-1:0] din,
    output logic [WIDTH-1:0] dout,
    output logic             full, empty
);
    localparam int AW = $clog2(DEPTH);
    logic [WIDTH-1:0] mem [DEPTH];
    logic [AW:0] wr_ptr, rd_ptr;

    assign full  = (wr_ptr[AW] != rd_ptr[AW]) && (wr_ptr[AW-1:0] == rd_ptr[AW-1:0]);
    assign empty = wr_ptr == rd_ptr;

    always_ff @(posedge clk or negedge rst_n) begin : ptrs
        if (!rst_n) begin
            wr_ptr <= '0;
            rd_ptr <= '0;
        end else begin
            if (push && !full) begin
                mem[wr_ptr[AW-1:0]] <= din;
                wr_ptr <= wr_ptr + 1'b1;
            end
            if (pop && !empty) rd_ptr <= rd_ptr + 1;
        end
    end : ptrs

    assign dout = mem[rd_ptr[AW-1:0]];

    property no_overflow;
        @(posedge clk) disable iff (!rst_n) full |-> !push;
    endproperty
    assert property (no_overflow) else $error("push while full at %0t", $time);
endmodule

class Packet;
    rand bit [7:0] data;
    constraint small_c { data inside {[8'h00:8'h7F]}; }
    function void show();
        $display("data=0x%02h (%s)", data, data > 8'd100 ? "big" : "small");
    endfunction
endclass

module tb;
    logic clk = 0;
    always #5ns clk = ~clk;
    initial begin
        Packet p = new();
        repeat (4) begin
            void'(p.randomize());
            p.show();
        end
        #100 $finish;
    end
endmodule
