#!/usr/bin/env io
// A bank account prototype with an audit log.

/* Accounts keep their balance in cents
   and refuse to go below zero. */
Account := Object clone do(
    balance := 0
    owner ::= "nobody"
    log := list()

    deposit := method(amount,
        if(amount <= 0, Exception raise("deposit must be positive"))
        balance = balance + amount
        log append("deposit #{amount}" interpolate)
        self
    )

    withdraw := method(amount,
        if(amount > balance) then(
            return Exception raise("insufficient funds")
        ) else(
            balance = balance - amount
            log append("withdraw " .. amount asString)
        )
        self
    )

    asString := method("#{owner}: #{balance / 100.0}" interpolate)
)

SavingsAccount := Account clone do(
    rate := 0.025
    addInterest := method(
        deposit((balance * rate) floor)
    )
)

acct := SavingsAccount clone setOwner("Ada")
acct deposit(12500) withdraw(2500) addInterest
acct println

e := try(acct withdraw(1000000))
e catch(Exception,
    writeln("Refused: ", e error)
)

for(i, 1, 3, writeln("tick ", i))
acct log foreach(i, entry, writeln(i, "\t", entry))
total := acct log select(entry, entry beginsWithSeq("deposit")) size
writeln("""#{total} deposits""" interpolate, 0xFF, nil isNil)
