--  Bounded FIFO of sensor readings, protected for use by several tasks.
with Ada.Text_IO;           use Ada.Text_IO;
with Ada.Calendar;
with Interfaces, System;

package body Sensor_Queue is

   Capacity : constant := 16#40#;            --  64 slots
   Scale    : constant Long_Float := 1.0E-3;

   type Reading is record
      Stamp : Ada.Calendar.Time;
      Value : Integer range -2**15 .. 2**15 - 1 := 0;
   end record;

   type Slot_Index is mod Capacity;
   type Slots is array (Slot_Index) of Reading;

   protected body Queue is

      entry Push (Item : in Reading) when Count < Capacity is
      begin
         Data (Tail) := Item;
         Tail := Tail + 1;
         Count := @ + 1;
      end Push;

      function Average return Long_Float is
         Sum : Long_Float := 0.0;
      begin
         if Count = 0 then
            raise Constraint_Error with "queue is empty";
         end if;
         Scan :
         for I in Data'Range loop
            exit Scan when I = Tail;
            Sum := Sum + Long_Float (Data (I).Value) * Scale;
         end loop Scan;
         return Sum / Long_Float (Count);
      end Average;

   end Queue;

   procedure Report (Name : String; Mask : Interfaces.Unsigned_8 := 2#1010_0101#) is
      Sep : constant Character := ':';
   begin
      Put_Line (Name & Sep & " average =" & Long_Float'Image (Queue.Average));
      Put_Line ("He said ""ready"" at " & Natural'Image (Natural (Mask and 16#0F#)));
   exception
      when Constraint_Error =>
         Put_Line (Standard_Error, "no data yet");
   end Report;

   pragma Inline (Report);
end Sensor_Queue;
