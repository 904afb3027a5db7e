// Parameterised FIFO with a simple testbench hook.
`timescale 1ns / 1ps
`default_nettype none
`define WIDTH_OF(depth) $clog2(depth)

module fifo #(
    parameter integer DATA_W = 8,
    parameter integer DEPTH  = 16
) (
    input  wire              clk,
    input  wire              rst_n,
    input  wire              wr_en,
    input  wire [DATA_W-1:0] wr_data,
    input  wire              rd_en,
    output reg  [DATA_W-1:0] rd_data,
    output wire              full,
    output wire              empty
);
    localparam AW = `WIDTH_OF(DEPTH);

    reg [DATA_W-1:0] mem [0:DEPTH-1];
    reg [AW:0]       wr_ptr, rd_ptr;

    assign full  = (wr_ptr[AW] != rd_ptr[AW]) && (wr_ptr[AW-1:0] == rd_ptr[AW-1:0]);
    assign empty = wr_ptr == rd_ptr;

    always @(posedge clk or negedge rst_n) begin : write_side
        if (!rst_n) begin
            wr_ptr <= {(AW+1){1'b0}};
        end else if (wr_en && !full) begin
            mem[wr_ptr[AW-1:0]] <= wr_data;
            wr_ptr <= wr_ptr + 1'b1;
        end
    end

    always @(posedge clk) begin
        if (!rst_n)
            rd_ptr <= 0;
        else if (rd_en && !empty) begin
            rd_data <= mem[rd_ptr[AW-1:0]];
            rd_ptr  <= rd_ptr + 1;
        end
    end

    function automatic [AW:0] count(input [AW:0] w, input [AW:0] r);
        count = w - r;
    endfunction

`ifdef SIMULATION
    initial begin
        $display("fifo: DATA_W=%0d DEPTH=%0d mask=%h", DATA_W, DEPTH, 8'hFF);
        #10 $monitor("%t wr=%b rd=%b", $time, wr_en, rd_en);
    end
`endif
endmodule
