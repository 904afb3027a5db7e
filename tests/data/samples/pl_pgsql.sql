-- Keep account balances in step with their ledger
CREATE OR REPLACE FUNCTION apply_ledger_entry()
RETURNS trigger
LANGUAGE plpgsql
AS $body$
DECLARE
    v_balance   accounts.balance%TYPE;
    v_account   accounts%ROWTYPE;
    c_limit     CONSTANT numeric := -500.00;
    r           record;
BEGIN
    IF TG_OP = 'DELETE' THEN
        RAISE EXCEPTION 'ledger rows are never deleted (id %)', OLD.id
            USING ERRCODE = 'P0001', HINT = 'Post a reversing entry instead';
    END IF;

    SELECT * INTO STRICT v_account FROM accounts WHERE id = NEW.account_id FOR UPDATE;
    v_balance := v_account.balance + NEW.amount;

    IF v_balance < c_limit THEN
        RAISE WARNING 'account % would go to %', v_account.id, v_balance;
        RETURN NULL;
    ELSIF v_balance = 0 THEN
        PERFORM pg_notify('zero_balance', v_account.id::text);
    END IF;

    <<fix_pending>>
    FOR r IN SELECT id, amount FROM pending WHERE account_id = NEW.account_id LOOP
        EXIT fix_pending WHEN r.amount IS NULL;
        UPDATE pending SET done = true WHERE id = r.id;
    END LOOP;

    EXECUTE format('UPDATE %I SET balance = $1 WHERE id = $2', TG_TABLE_NAME || '_totals')
        USING v_balance, NEW.account_id;
    GET DIAGNOSTICS r_count = ROW_COUNT;

    UPDATE accounts SET balance = v_balance, touched = now() WHERE id = NEW.account_id;
    RETURN NEW;
EXCEPTION
    WHEN no_data_found THEN
        RAISE NOTICE 'no account %', NEW.account_id;
        RETURN NULL;
    WHEN others THEN
        RAISE LOG 'failed: % (%)', SQLERRM, SQLSTATE;
        RAISE;
END;
$body$;

CREATE TRIGGER ledger_apply BEFORE INSERT OR DELETE ON ledger
    FOR EACH ROW EXECUTE FUNCTION apply_ledger_entry();
