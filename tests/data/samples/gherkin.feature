# language: en
@checkout @smoke
Feature: Checkout with a discount code
  As a returning customer
  I want to apply a discount code at checkout
  So that I pay less for my order

  Background:
    Given the catalogue contains:
      | sku    | name          | price |
      | TEA-01 | Green tea     | 4.50  |
      | MUG-02 | Enamel mug    | 12.00 |
    And I am signed in as "dana@example.com"

  Rule: codes apply to the basket total

    Scenario: A valid percentage code
      Given my basket holds 2 of "TEA-01"
      When I apply the code "SPRING10"
      Then the total should be 8.10
      And I should see the message "Code applied"

    @wip
    Scenario Outline: Codes with limits
      Given my basket holds <count> of "<sku>"
      When I apply the code "<code>"
      Then the total should be <total>

      Examples: weekday codes
        | count | sku    | code     | total |
        | 1     | MUG-02 | MUGS5    | 7.00  |
        | 3     | TEA-01 | TEA\|TWO | 13.50 |

  Scenario: Receipt e-mail
    When I place the order
    Then an e-mail is sent with the body:
      """text
      Thank you for your order!
      Total paid: 8.10
      """
    But no code is stored for reuse
    * the audit log records the order
