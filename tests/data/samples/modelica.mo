within Examples.Thermal;

/* A heated tank with a PI temperature controller. */
model HeatedTank "Tank of water heated by a controlled element"
  import Modelica.Units.SI;
  import Modelica.Constants.pi;

  parameter SI.Volume V = 0.5 "Water volume";
  parameter SI.Density rho = 997.0;
  parameter SI.SpecificHeatCapacity cp = 4186;
  parameter Real k(unit = "W/K") = 120 "Heat loss coefficient";
  parameter Real Kp = 800, Ti = 60;
  parameter Integer nSegments(min = 1) = 4;
  input SI.Temperature T_set = 333.15;
  output SI.Power Q_heater;

  SI.Temperature T(start = 293.15, fixed = true) "Water temperature";
  Real integral(start = 0);
  Boolean overheated;
  Modelica.Blocks.Sources.Step ambient(height = -5, offset = 288.15, startTime = 3600);

protected
  Real e "control error";

equation
  e = T_set - T;
  der(integral) = e / Ti;
  Q_heater = max(0, min(5e3, Kp * (e + integral)));
  rho * V * cp * der(T) = Q_heater - k * (T - ambient.y);
  overheated = T > 368.15;

  when overheated then
    reinit(integral, 0);
    assert(false, "Tank is overheating at t = " + String(time), AssertionLevel.warning);
  end when;

algorithm
  for i in 1:nSegments loop
    if i == nSegments and not overheated then
      Q_heater := Q_heater * 1.0;
    elseif i < 2 then
      Q_heater := Q_heater;
    end if;
  end for;

  annotation (experiment(StopTime = 7200, Interval = 1),
    Documentation(info = "<html><p>Simple tank model.</p></html>"));
end HeatedTank;
