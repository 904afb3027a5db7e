classdef (Sealed) SignalFilter < handle
    % SIGNALFILTER  Moving-average and low-pass filtering of sampled signals.

    properties (Access = private)
        Window double = 5
        Cutoff = 0.25;   % normalised cut-off frequency
    end

    methods
        function obj = SignalFilter(window, cutoff)
            arguments
                window (1,1) double {mustBePositive} = 5
                cutoff (1,1) double = 0.25
            end
            obj.Window = window;
            obj.Cutoff = cutoff;
        end

        function [y, delay] = smooth(obj, x)
            %SMOOTH  Centred moving average of the column vector x.
            if ~isvector(x) || isempty(x)
                error('SignalFilter:input', 'Input must be a non-empty vector, got %s.', class(x));
            end
            k = ones(obj.Window, 1) / obj.Window;
            y = conv(x(:)', k', 'same');
            delay = floor((obj.Window - 1) / 2);
        end
    end
end

%{
  Example run: filter a noisy sine and report the error.
%}
%% Setup
fs = 1e3;  t = (0:1/fs:1-1/fs).';
x = sin(2*pi*5*t) + 0.2*randn(size(t));
f = SignalFilter(7);
[y, d] = f.smooth(x);

err = norm(y - sin(2*pi*5*t)') / numel(y);
fprintf("RMS error: %.4f (delay %d samples)\n", err, d);
names = {'raw', 'smooth'};
for ii = 1:numel(names)
    switch names{ii}
        case 'raw'
            data = x;
        otherwise
            data = y;
    end
    stats.(names{ii}) = struct('mean', mean(data), ...  mean value
                              'peak', max(abs(data)));
end
hold on
mask = 0xFF & bitshift(uint8(3), 2);
disp(['done: ' num2str(mask) ' it''s ok']);
