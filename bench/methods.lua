-- Method calls through a class chain: an object two classes down calls methods found up its chain.
Account = {}
Account.__index = Account
function Account:Deposit(amount)
  self.balance = self.balance + amount
end
function Account:Balance()
  return self.balance
end

Savings = setmetatable({}, Account)
Savings.__index = Savings
function Savings:AddInterest()
  self:Deposit(1)
end

function run(n)
  local account = setmetatable({balance = 0}, Savings)
  local i = 0
  while i < n do
    account:Deposit(2)
    account:AddInterest()
    i = i + 1
  end
  return account:Balance()
end

print(run(2400000))
