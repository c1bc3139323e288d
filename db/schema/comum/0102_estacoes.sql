-- Several stations on one server: a manual invoice number is held by one sale of its series
-- in the company. Sales without one (coupon, quote, order) are left out.
create unique index pedidos_nota_manual on pedidos (emp_codigo, ped_serienf, ped_nf)
  where ped_nf is not null and ped_nf > 0;
