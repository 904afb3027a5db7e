/*
 * Thermostat: reads an NTC thermistor on A0 and drives a relay on pin 7
 * with a little hysteresis. Status goes to the serial monitor.
 */
#include <EEPROM.h>
#include "config.h"
#define RELAY_PIN 7
#define BUTTON_PIN 2
const float SERIES_RESISTOR = 10000.0;
const float HYSTERESIS = 0.5f;

volatile bool buttonPressed = false;
float setPoint = 21.5;

void onButton() {
  buttonPressed = true;  // handled in loop()
}

float readCelsius(uint8_t pin) {
  int raw = analogRead(pin);
  if (raw <= 0) return NAN;
  float resistance = SERIES_RESISTOR / (1023.0 / raw - 1.0);
  float kelvin = 1.0 / (log(resistance / 10000.0) / 3950.0 + 1.0 / 298.15);
  return kelvin - 273.15;
}

void setup() {
  Serial.begin(115200);
  pinMode(RELAY_PIN, OUTPUT);
  pinMode(BUTTON_PIN, INPUT_PULLUP);
  pinMode(LED_BUILTIN, OUTPUT);
  attachInterrupt(digitalPinToInterrupt(BUTTON_PIN), onButton, FALLING);
  EEPROM.get(0, setPoint);
  if (isnan(setPoint) || setPoint < 5 || setPoint > 30) {
    setPoint = 21.5;
  }
}

void loop() {
  float t = readCelsius(A0);
  bool heating = digitalRead(RELAY_PIN) == HIGH;

  if (!heating && t < setPoint - HYSTERESIS) {
    digitalWrite(RELAY_PIN, HIGH);
  } else if (heating && t > setPoint + HYSTERESIS) {
    digitalWrite(RELAY_PIN, LOW);
  }
  if (buttonPressed) {
    buttonPressed = false;
    setPoint = constrain(setPoint + 0.5, 5, 30);
    EEPROM.put(0, setPoint);
    tone(8, 880, 50);
  }
  if (millis() % 2000 < 10) {
    Serial.print(F("temp="));
    Serial.print(t, 1);
    Serial.print(" set=");
    Serial.println(setPoint, 1);
  }
}
