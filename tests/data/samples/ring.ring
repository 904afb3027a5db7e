# Inventory report in Ring
load "stdlib.ring"

/* Stock levels below this
   threshold are flagged. */
C_THRESHOLD = 5

aItems = [
	["Widget", 12, 2.50],
	["Gadget", 3, 10.75],
	['Doohickey', 0, 0.99]
]

see "Inventory report" + nl
oStore = new Store("Main Street")
for aItem in aItems
	oStore.addItem(aItem[1], aItem[2], aItem[3])
next
oStore.report()

func total aList
	nSum = 0
	for x in aList nSum += x[2] * x[3] next
	return nSum

class Store
	cName = ""
	aStock = []

	func init cStoreName
		cName = cStoreName
		return self

	func addItem cItem, nQty, nPrice
		add(aStock, [cItem, nQty, nPrice])

	func report
		see "Store: " + cName + nl
		for item in aStock
			if item[2] = 0
				see `  ` + upper(item[1]) + " is out of stock" + nl
			but item[2] < C_THRESHOLD and not isnull(item[1])
				see "  " + item[1] + " is low (" + item[2] + ")" + nl
			else
				see "  " + item[1] + ": " + item[2] + nl
			ok
		next
		see "Value: " + total(aStock) + nl

	private
		nVersion = 0x1F
