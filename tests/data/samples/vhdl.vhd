-- PWM generator with a register interface.
library ieee;
use ieee.std_logic_1164.all;
use ieee.numeric_std.all;

entity pwm is
  generic (
    WIDTH   : positive := 8;
    CLK_MHZ : real     := 50.0
  );
  port (
    clk, rst : in  std_logic;
    duty     : in  unsigned(WIDTH - 1 downto 0);
    enable   : in  std_logic;
    pwm_out  : out std_logic
  );
end entity pwm;

architecture rtl of pwm is
  type state_t is (IDLE, RUNNING);
  signal state   : state_t := IDLE;
  signal counter : unsigned(WIDTH - 1 downto 0) := (others => '0');
  constant MAGIC : std_logic_vector(7 downto 0) := X"A5";
  constant PERIOD : time := 1 us / CLK_MHZ;

  function is_max(v : unsigned) return boolean is
  begin
    return v = (v'range => '1');
  end function is_max;
begin
  counter_proc : process (clk, rst) is
  begin
    if rst = '1' then
      counter <= (others => '0');
      state   <= IDLE;
    elsif rising_edge(clk) then
      case state is
        when IDLE =>
          if enable = '1' then
            state <= RUNNING;
          end if;
        when RUNNING =>
          counter <= counter + 1;
          if enable = '0' and is_max(counter) then
            state <= IDLE;
          end if;
      end case;
    end if;
  end process counter_proc;

  pwm_out <= '1' when state = RUNNING and counter < duty else '0';

  assert WIDTH <= 16 report "WIDTH too large: " & integer'image(WIDTH) severity warning;
  -- 16#FF# and 2#1010# are based literals
end architecture rtl;
